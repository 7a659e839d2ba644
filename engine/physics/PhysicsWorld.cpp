/*
 * Owns the Box2D world and keeps it in agreement with the engine's transforms. Attach turns a
 * collider's outline into fixtures on the body of the nearest Rigidbody2D at or above it, or on a
 * static body of its own, with scale and offset baked into the shapes. A step pushes changed
 * transforms to the bodies, simulates, writes the poses back parents first, then hands the
 * contacts to PhysicsContacts. Transform version numbers stored in the component handles tell game
 * writes from the step's own. Those handles also hold raw Box2D pointers, so Reset clears them
 * before the world goes.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace tavlo::detail {

namespace {
// Absolute tolerance, in world units for positions and radians for angles.
constexpr float kPoseEpsilon = 1e-6f;
constexpr float kShapeEpsilon = 1e-5f;

// The angle is not wrapped, so poses a full turn apart count as different. A NaN fails the
// comparisons and gives false, which lets SyncBody go on to its finite check.
bool NearPose(const Pose& a, Vector2 p, float angle) {
  return std::fabs(a.p.x - p.x) <= kPoseEpsilon && std::fabs(a.p.y - p.y) <= kPoseEpsilon &&
         std::fabs(a.angle - angle) <= kPoseEpsilon;
}

bool NearAffine(const Affine2& m, const Affine2& n) {
  return std::fabs(m.a - n.a) <= kShapeEpsilon && std::fabs(m.b - n.b) <= kShapeEpsilon &&
         std::fabs(m.c - n.c) <= kShapeEpsilon && std::fabs(m.d - n.d) <= kShapeEpsilon &&
         std::fabs(m.tx - n.tx) <= kShapeEpsilon && std::fabs(m.ty - n.ty) <= kShapeEpsilon;
}

// A root has depth 0, its child 1. SortByDepth uses this to put parents before children.
int DepthOf(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}
}  // namespace

// World position and angle in radians, as Box2D wants them. Under a mirrored Y the sign of the
// angle flips; WriteBack flips it again before writing, so the two must change together.
Pose PoseOf(const Transform& t) {
  Vector3 p = t.position();
  float deg = t.eulerZ();
  if (t.mirrorY()) deg = -deg;
  return {{p.x, p.y}, deg * Mathf::Deg2Rad};
}

// Maps world points into the space of a body at `pose`; a and b are the first column, c and d the
// second. For p = (2, 0) and a quarter turn, a=0, b=-1, c=1, d=0, tx=0, ty=2, so world (2, 1)
// becomes (1, 0).
Affine2 InversePose(const Pose& pose) {
  float cs = std::cos(pose.angle), sn = std::sin(pose.angle);
  // R(-a) * (x - p)
  Affine2 m;
  m.a = cs;
  m.b = -sn;
  m.c = sn;
  m.d = cs;
  m.tx = -(cs * pose.p.x + sn * pose.p.y);
  m.ty = -(-sn * pose.p.x + cs * pose.p.y);
  return m;
}

// ---------------------------------------------------------------- shapes

bool ShapeList::AddConvex(const Vector2* pts, int count) {
  // The upper bound also protects the fixed array below. A refused outline returns false and
  // leaves the list as it was.
  if (count < 3 || count > b2_maxPolygonVertices) return false;
  for (int i = 0; i < count; ++i)
    if (!std::isfinite(pts[i].x) || !std::isfinite(pts[i].y)) return false;
  // Box2D welds points closer than half a slop and asserts on what is left degenerate: check first.
  b2Vec2 v[b2_maxPolygonVertices];
  int n = 0;
  for (int i = 0; i < count; ++i) {
    b2Vec2 q(pts[i].x, pts[i].y);
    bool dup = false;
    // Compared with every kept point, not just the previous one, because the weld in Box2D looks
    // at the whole set.
    for (int k = 0; k < n; ++k)
      if (b2DistanceSquared(q, v[k]) < b2_linearSlop * b2_linearSlop) dup = true;
    if (!dup) v[n++] = q;
  }
  if (n < 3) return false;
  float area = 0;
  for (int i = 0; i < n; ++i) area += b2Cross(v[i], v[(i + 1) % n]);
  // The absolute value accepts either winding; Set builds the hull itself, so the order of the
  // points does not matter to it.
  if (std::fabs(area) * 0.5f < b2_linearSlop * b2_linearSlop) return false;
  b2PolygonShape s;
  s.Set(v, n);
  polygons.push_back(s);
  return true;
}

namespace {
// Twice the signed area of the triangle o, a, b: positive for a left turn. For (0,0), (1,0), (0,1)
// it is 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Needs a counter-clockwise triangle. A point on the border counts as inside.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}
}  // namespace

// Cleans the outline and makes it counter-clockwise, then adds it whole when it is convex and
// small enough for one Box2D polygon; otherwise it is cut into triangles. One non-finite point
// drops the whole outline.
void ShapeList::AddPolygon(std::vector<Vector2> pts) {
  for (Vector2 q : pts)
    if (!std::isfinite(q.x) || !std::isfinite(q.y)) return;
  // Drop repeated points (closing point included).
  std::vector<Vector2> p;
  for (Vector2 q : pts)
    if (p.empty() || (q - p.back()).sqrMagnitude() > b2_linearSlop * b2_linearSlop) p.push_back(q);
  while (p.size() > 1 && (p.front() - p.back()).sqrMagnitude() <= b2_linearSlop * b2_linearSlop) p.pop_back();
  if (p.size() < 3) return;
  float area = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    Vector2 a = p[i], b = p[(i + 1) % p.size()];
    // Shoelace sum, twice the signed area; negative means clockwise. The turn tests below rely on
    // the order set from it.
    area += a.x * b.y - b.x * a.y;
  }
  if (area < 0) std::reverse(p.begin(), p.end());  // counter-clockwise from here on
  bool convex = true;
  for (size_t i = 0; i < p.size() && convex; ++i)
    if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < 0) convex = false;
  // Flat corners still pass as convex. A convex outline with more points than Box2D allows goes on
  // to the triangles.
  if (convex && static_cast<int>(p.size()) <= b2_maxPolygonVertices) {
    AddConvex(p.data(), static_cast<int>(p.size()));
    return;
  }
  // Ear clipping.
  std::vector<Vector2> ring = p;
  // Upper bound on the passes, 33 for five points. A pass that clips nothing returns, so a simple
  // outline ends well before it.
  int guard = static_cast<int>(ring.size()) * static_cast<int>(ring.size()) + 8;
  while (ring.size() > 3 && guard-- > 0) {
    size_t n = ring.size();
    bool clipped = false;
    // Looks for a corner whose triangle holds no other point. For (0,0), (4,0), (1,1), (0,4) the
    // corner at (0,0) is refused because (1,1) lies inside its triangle; the corner at (4,0) is
    // cut, and the remaining three points form the last triangle.
    for (size_t i = 0; i < n; ++i) {
      Vector2 a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
      if (Cross(a, b, c) <= 0) continue;  // reflex or flat
      bool empty = true;
      for (size_t k = 0; k < n && empty; ++k) {
        // The triangle's own corners lie on its border, which InTriangle counts as inside, so they
        // must be skipped.
        if (k == i || k == (i + n - 1) % n || k == (i + 1) % n) continue;
        if (InTriangle(ring[k], a, b, c)) empty = false;
      }
      if (!empty) continue;
      Vector2 tri[3] = {a, b, c};
      // A sliver may be refused here; its corner is removed from the ring all the same, so the
      // clipping goes on.
      AddConvex(tri, 3);
      ring.erase(ring.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) {
      // Self-intersecting input: drop a flat vertex or give up on the rest.
      Log::Error("PolygonCollider2D: the outline is not a simple polygon; part of it has no collision");
      return;
    }
  }
  if (ring.size() == 3) AddConvex(ring.data(), 3);
}

void ShapeList::AddCircle(Vector2 center, float radius) {
  // Written as a negated comparison so that a NaN radius is refused too.
  if (!(radius > 1e-5f) || !std::isfinite(radius) || !std::isfinite(center.x) || !std::isfinite(center.y)) return;
  b2CircleShape s;
  s.m_p.Set(center.x, center.y);
  s.m_radius = radius;
  circles.push_back(s);
}

void ShapeList::AddEdge(Vector2 a, Vector2 b) {
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) return;
  // Points this close would give an edge without a usable direction.
  if ((b - a).sqrMagnitude() <= b2_linearSlop * b2_linearSlop) return;
  b2EdgeShape s;
  s.SetTwoSided(b2Vec2(a.x, a.y), b2Vec2(b.x, b.y));
  edges.push_back(s);
}

// Near-equal neighbours are merged first, because CreateChain asserts on them. One non-finite
// point drops the whole line.
void ShapeList::AddPolyline(const std::vector<Vector2>& pts) {
  std::vector<b2Vec2> v;
  for (Vector2 p : pts) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    b2Vec2 q(p.x, p.y);
    if (v.empty() || b2DistanceSquared(q, v.back()) > b2_linearSlop * b2_linearSlop) v.push_back(q);
  }
  if (v.size() < 2) return;
  // Box2D's chains collide on one side only (the right of the point order): one chain each way makes the
  // line solid from both sides, and the ghost vertices keep bodies from catching on the joints.
  for (int pass = 0; pass < 2; ++pass) {
    size_t n = v.size();
    // Ghost points continue the end segments in a straight line: with v[0] = (0,0) and v[1] =
    // (1,0), prev is (-1,0). They are worked out anew in the second pass, since the reversal swaps
    // the ends.
    b2Vec2 prev = v[0] + (v[0] - v[1]);
    b2Vec2 next = v[n - 1] + (v[n - 1] - v[n - 2]);
    // A chain shape owns its vertex array, so it is held by pointer and moved; a plain copy would
    // share that array.
    auto chain = std::make_unique<b2ChainShape>();
    chain->CreateChain(v.data(), static_cast<int32>(n), prev, next);
    chains.push_back(std::move(chain));
    std::reverse(v.begin(), v.end());
  }
}

// ---------------------------------------------------------------- world

namespace {
PhysicsWorld*& Instance() {
  static PhysicsWorld* w = nullptr;  // lives as long as the engine (never destroyed)
  return w;
}
}  // namespace

// Bit b of rows_[a] says whether layers a and b collide; at the start all pairs do.
PhysicsWorld::PhysicsWorld() { rows_.fill(0xFFFFFFFFu); }

// Makes the world on first use, and again on the first use after a Reset. Callers that must not
// create one use IfExists.
PhysicsWorld& PhysicsWorld::Get() {
  PhysicsWorld*& w = Instance();
  if (!w) w = new PhysicsWorld();
  if (!w->world_) w->Create();
  return *w;
}

PhysicsWorld* PhysicsWorld::IfExists() {
  PhysicsWorld* w = Instance();
  return (w && w->world_) ? w : nullptr;
}

void PhysicsWorld::Create() {
  world_ = std::make_unique<b2World>(b2Vec2(gravity_.x, gravity_.y));
  // The world calls back into this object: ShouldCollide decides on pairs, SayGoodbye reports
  // joints that go away with a body.
  world_->SetContactFilter(this);
  world_->SetDestructionListener(this);
  world_->SetAllowSleeping(true);
  // The world is looked up on each run instead of captured, so the system does nothing while there
  // is none.
  Engine::Get().AddSystem(FramePhase::FixedStep, "physics.step", [] {
    if (PhysicsWorld* w = IfExists()) w->Step();
  });
  Engine::Get().AddSystem(FramePhase::Reset, "physics.reset", [] {
    if (PhysicsWorld* w = Instance()) w->Reset();
  });
}

// Returns to the state before first use, with gravity and the layer matrix at their defaults. An
// index of -1 and a cleared attached flag let the same components register again.
void PhysicsWorld::Reset() {
  // Components keep no Box2D pointers past this point; the world goes with everything in it.
  for (Rigidbody2D* rb : bodies_) {
    rb->h_.body = nullptr;
    rb->h_.colliders.clear();
    rb->h_.index = -1;
  }
  for (Collider2D* c : colliders_) {
    if (!c) continue;
    c->h_.staticBody = nullptr;
    c->h_.host = nullptr;
    c->h_.fixtures.clear();
    c->h_.attached = false;
    c->h_.built = false;
    c->h_.index = -1;
  }
  // Deleting a b2World does not call SayGoodbye, so the joint handles are cleared by hand.
  for (HingeJoint2D* j : joints_) j->h_.joint = nullptr;
  bodies_.clear();
  byDepth_.clear();
  colliders_.clear();
  holes_ = 0;
  joints_.clear();
  contacts_.Clear();
  PhysicsContacts::WorldChanged();
  ground_ = nullptr;
  world_.reset();
  rows_.fill(0xFFFFFFFFu);
  gravity_ = {0, -9.81f};
  orderDirty_ = true;
}

void PhysicsWorld::SetGravity(Vector2 g) {
  if (!std::isfinite(g.x) || !std::isfinite(g.y)) {
    Log::Error("Physics2D.SetGravity: not a finite vector; unchanged");
    return;
  }
  gravity_ = g;
  if (world_) {
    world_->SetGravity(b2Vec2(g.x, g.y));
    // Box2D does not apply gravity to sleeping bodies, so they would keep hanging or resting under
    // the old value.
    for (Rigidbody2D* rb : bodies_) rb->h_.body->SetAwake(true);
  }
}

// Keeps the matrix symmetric by writing both rows: ignoring 8 and 12 clears bit 12 of rows_[8] and
// bit 8 of rows_[12]. Colliders on either layer are then refiltered, so existing contacts follow
// the change.
void PhysicsWorld::SetIgnore(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Error(Log::Cat("Physics2D.IgnoreLayerCollision: layer out of range: ", a, ", ", b));
    return;
  }
  bool collide = !ignore;
  if (LayersCollide(a, b) == collide) return;  // the hero writes the same pairs every frame
  if (collide) {
    rows_[a] |= 1u << b;
    rows_[b] |= 1u << a;
  } else {
    rows_[a] &= ~(1u << b);
    rows_[b] &= ~(1u << a);
  }
  for (Collider2D* c : colliders_) {
    if (!c) continue;
    int l = c->gameObject()->layer();
    if (l == a || l == b) Refilter(c);
  }
}

// categoryBits holds a layer number here, not a bit mask, so Box2D's default category and mask
// test would not work. The kinematic overlap query asks this too.
bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  return LayersCollide(a->GetFilterData().categoryBits, b->GetFilterData().categoryBits);
}

// Box2D calls this when destroying a body takes a joint with it. The joint is already on its way
// out, so the handle is just cleared, not destroyed again.
void PhysicsWorld::SayGoodbye(b2Joint* joint) {
  auto* hinge = reinterpret_cast<HingeJoint2D*>(joint->GetUserData().pointer);
  if (hinge) {
    hinge->h_.joint = nullptr;
    RemoveJoint(hinge);
  }
}

// ---------------------------------------------------------------- bodies

void PhysicsWorld::AddBody(Rigidbody2D* rb) {
  // The index doubles as the registered mark, which makes a second call harmless.
  if (rb->h_.index >= 0) return;
  rb->h_.index = static_cast<int>(bodies_.size());
  bodies_.push_back(rb);
  orderDirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody2D* rb) {
  int i = rb->h_.index;
  if (i < 0 || i >= static_cast<int>(bodies_.size()) || bodies_[i] != rb) return;
  // Keep the list in creation order so runs stay repeatable.
  bodies_.erase(bodies_.begin() + i);
  for (size_t k = static_cast<size_t>(i); k < bodies_.size(); ++k) bodies_[k]->h_.index = static_cast<int>(k);
  rb->h_.index = -1;
  // byDepth_ still holds the removed pointer; the flag makes WriteBack sort again before it reads
  // that list.
  orderDirty_ = true;
}

// Neighbours asleep against a body that moved would otherwise stay where they are, even with their
// support gone.
void PhysicsWorld::WakeTouching(b2Body* body) {
  body->SetAwake(true);
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next)
    if (e->other->GetType() == b2_dynamicBody) e->other->SetAwake(true);
}

// Carries a transform write over to the body. An unchanged version ends it cheaply; a changed
// version with the same pose, such as a pure scale change, ends it at NearPose.
void PhysicsWorld::SyncBody(Rigidbody2D* rb) {
  b2Body* body = rb->h_.body;
  if (!body) return;
  Transform& t = rb->transform();
  unsigned v = t.version();
  if (v == rb->h_.lastVersion) return;
  // Stored before the checks, so a non-finite pose is logged once per write and not on every step.
  rb->h_.lastVersion = v;
  Pose pose = PoseOf(t);
  if (NearPose(pose, rb->h_.lastPos, rb->h_.lastAngle)) return;
  if (!std::isfinite(pose.p.x) || !std::isfinite(pose.p.y) || !std::isfinite(pose.angle)) {
    Log::Error(Log::Cat("Physics: \"", t.gameObject()->name, "\" was moved to a non-finite place; its body stays"));
    return;
  }
  // Game code moved it (teleport, tween, a carrier parent): the body follows, velocity kept.
  body->SetTransform(b2Vec2(pose.p.x, pose.p.y), pose.angle);
  rb->h_.lastPos = pose.p;
  rb->h_.lastAngle = pose.angle;
  // A frozen body is held at its new place from now on, instead of being pulled back to the old
  // one.
  rb->h_.frozenPos = pose.p;
  WakeTouching(body);
}

// Bodies of equal depth keep their creation order, because the sort is stable.
void PhysicsWorld::SortByDepth() {
  byDepth_ = bodies_;
  std::vector<std::pair<int, Rigidbody2D*>> keyed;
  keyed.reserve(bodies_.size());
  for (Rigidbody2D* rb : bodies_) keyed.emplace_back(DepthOf(rb->transform()), rb);
  std::stable_sort(keyed.begin(), keyed.end(), [](auto& x, auto& y) { return x.first < y.first; });
  for (size_t i = 0; i < keyed.size(); ++i) byDepth_[i] = keyed[i].second;
  orderDirty_ = false;
}

// ---------------------------------------------------------------- colliders

namespace {
// Gives the conditional in FindHost a second lvalue of the same type, so no vector has to be made
// or copied.
const std::vector<std::unique_ptr<Component>> kNoComponents;
}  // namespace

// Walks from the collider's own object towards the root and takes the nearest usable body; null
// means the collider gets a static body. Objects with a zero host count skip the scan and its
// casts.
Rigidbody2D* PhysicsWorld::FindHost(const Collider2D* c) const {
  const GameObject* go = c->gameObject();
  while (go) {
    for (auto& comp : go->colliderHostCount() ? go->components() : kNoComponents) {
      auto* rb = dynamic_cast<Rigidbody2D*>(comp.get());
      // A body that is going away is passed over, so its colliders can find the next one further
      // up.
      if (rb && !rb->h_.dying && rb->gameObject()) return rb;
    }
    Transform* p = go->transform().parent();
    go = p ? p->gameObject() : nullptr;
  }
  return nullptr;
}

// Uses the pose last stored for the body, not a fresh one from the transform, so the shapes match
// where the body stands. The handle's host and that pose must be set before the call.
void PhysicsWorld::BuildFixtures(Collider2D* c, b2Body* body) {
  Pose pose;
  if (c->h_.host) {
    pose.p = c->h_.host->h_.lastPos;
    pose.angle = c->h_.host->h_.lastAngle;
  } else {
    pose.p = c->h_.lastPos;
    pose.angle = c->h_.lastAngle;
  }
  // Collider space to body space, scale included. With the body at (5,0), and the collider at
  // (6,0) with scale 2, local (1,0) is world (8,0) and body (3,0).
  c->h_.toBody = InversePose(pose) * c->transform().worldMatrix();
  c->h_.lastVersion = c->transform().version();
  ShapeList list;
  c->BuildShapes(c->h_.toBody, list);
  b2FixtureDef fd;
  // Creating a fixture with density makes Box2D recompute the body's mass, so Attach and Rebuild
  // call ApplyMass afterwards.
  fd.density = body->GetType() == b2_staticBody ? 0.f : 1.f;
  fd.friction = c->friction();
  fd.restitution = c->bounciness();
  fd.isSensor = c->isTrigger();
  fd.filter.categoryBits = static_cast<uint16>(c->gameObject()->layer());
  fd.filter.maskBits = 0xFFFF;
  fd.filter.groupIndex = 0;
  fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
  for (auto& s : list.polygons) {
    // CreateFixture clones the shape, so the local list may go when this returns.
    fd.shape = &s;
    c->h_.fixtures.push_back(body->CreateFixture(&fd));
  }
  for (auto& s : list.circles) {
    fd.shape = &s;
    c->h_.fixtures.push_back(body->CreateFixture(&fd));
  }
  for (auto& s : list.edges) {
    fd.shape = &s;
    c->h_.fixtures.push_back(body->CreateFixture(&fd));
  }
  for (auto& s : list.chains) {
    fd.shape = s.get();
    c->h_.fixtures.push_back(body->CreateFixture(&fd));
  }
  c->h_.built = true;
}

void PhysicsWorld::DestroyFixtures(Collider2D* c) {
  // The contacts of these fixtures are freed with them. Collision2D::ResolveNow compares
  // generations before it follows its contact pointers, so the change is announced first.
  if (!c->h_.fixtures.empty()) PhysicsContacts::WorldChanged();
  for (b2Fixture* f : c->h_.fixtures) f->GetBody()->DestroyFixture(f);
  c->h_.fixtures.clear();
  c->h_.built = false;
}

void PhysicsWorld::Attach(Collider2D* c) {
  if (c->h_.attached) return;
  Rigidbody2D* host = FindHost(c);
  b2Body* body = nullptr;
  if (host) {
    body = host->EnsureBody();
    // BuildFixtures measures the shapes against the host's stored pose; a pending transform write
    // has to reach the body before that.
    SyncBody(host);
    host->h_.colliders.push_back(c);
  } else {
    Pose pose = PoseOf(c->transform());
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(pose.p.x, pose.p.y);
    def.angle = pose.angle;
    body = world_->CreateBody(&def);
    c->h_.staticBody = body;
    c->h_.lastPos = pose.p;
    c->h_.lastAngle = pose.angle;
  }
  c->h_.host = host;
  c->h_.attached = true;
  c->h_.index = static_cast<int>(colliders_.size());
  colliders_.push_back(c);
  BuildFixtures(c, body);
  if (host) host->ApplyMass();
}

// Fixtures go before the static body, while their pointers are still valid. The host drops the
// collider from its list before its mass is worked out again.
void PhysicsWorld::Detach(Collider2D* c) {
  if (!c->h_.attached) return;
  DestroyFixtures(c);
  if (c->h_.staticBody) {
    PhysicsContacts::WorldChanged();
    world_->DestroyBody(c->h_.staticBody);
    c->h_.staticBody = nullptr;
  }
  if (Rigidbody2D* host = c->h_.host) {
    auto& list = host->h_.colliders;
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
    host->ApplyMass();
  }
  c->h_.host = nullptr;
  c->h_.attached = false;
  int i = c->h_.index;
  if (i >= 0 && i < static_cast<int>(colliders_.size()) && colliders_[i] == c) {
    // A hole now, closed in one pass later: a level of many boxes goes away in linear time, and the
    // order of the others (creation order, for repeatable runs) stays.
    colliders_[i] = nullptr;
    // Closing waits for more than 64 holes that fill over half the list: 65 are enough among 100
    // entries, 101 are needed among 200. Until then, loops over colliders_ must skip nulls.
    if (++holes_ > 64 && holes_ * 2 > colliders_.size()) CloseHoles();
  }
  c->h_.index = -1;
}

void PhysicsWorld::CloseHoles() {
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), nullptr), colliders_.end());
  // Restores the rule that colliders_[c->h_.index] is c, which Detach checks.
  for (size_t k = 0; k < colliders_.size(); ++k) colliders_[k]->h_.index = static_cast<int>(k);
  holes_ = 0;
}

// Looks for the host again and moves the collider when it is a different one. A moved collider
// goes to the end of colliders_.
void PhysicsWorld::Reattach(Collider2D* c) {
  if (!c->h_.attached) return;
  if (FindHost(c) == c->h_.host && !(c->h_.host == nullptr && c->h_.staticBody == nullptr)) return;
  Detach(c);
  Attach(c);
}

// Makes the fixtures anew on the same body, so the collider keeps its place in colliders_, unlike
// a Detach and Attach.
void PhysicsWorld::Rebuild(Collider2D* c) {
  if (!c->h_.attached) return;
  b2Body* body = c->h_.host ? c->h_.host->h_.body : c->h_.staticBody;
  if (!body) return;
  DestroyFixtures(c);
  BuildFixtures(c, body);
  if (c->h_.host) c->h_.host->ApplyMass();
}

void PhysicsWorld::Refilter(Collider2D* c) {
  if (c->h_.fixtures.empty()) return;
  uint16 layer = static_cast<uint16>(c->gameObject()->layer());
  for (b2Fixture* f : c->h_.fixtures) {
    b2Filter filter = f->GetFilterData();
    filter.categoryBits = layer;
    f->SetFilterData(filter);  // flags the fixture's contacts for filtering
  }
  // Box2D only looks for the pairs a refilter allows again at the end of the next step; a re-pose
  // makes it look at the start, so a pair switched back on touches in that very step.
  b2Body* body = c->h_.fixtures.front()->GetBody();
  body->SetTransform(body->GetPosition(), body->GetAngle());
  // Box2D skips contacts between sleeping bodies, so without this the new filter would wait until
  // something else woke them.
  WakeTouching(body);
}

void PhysicsWorld::ApplyMaterial(Collider2D* c) {
  if (c->h_.fixtures.empty()) return;
  for (b2Fixture* f : c->h_.fixtures) {
    f->SetFriction(c->friction());
    f->SetRestitution(c->bounciness());
  }
  b2Body* body = c->h_.fixtures.front()->GetBody();
  // A contact keeps the friction and restitution mixed when it was made, so existing ones need a
  // reset. The list covers the whole body, hence the test for this collider's fixtures.
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
    b2Contact* k = e->contact;
    auto mine = [&](b2Fixture* f) {
      return std::find(c->h_.fixtures.begin(), c->h_.fixtures.end(), f) != c->h_.fixtures.end();
    };
    if (mine(k->GetFixtureA()) || mine(k->GetFixtureB())) {
      k->ResetFriction();
      k->ResetRestitution();
    }
  }
}

// Moving or turning a collider with its own static body just re-poses that body. The fixtures are
// rebuilt when the matrix to the body changes, as after a scale or a move relative to the host.
void PhysicsWorld::SyncCollider(Collider2D* c) {
  Transform& t = c->transform();
  unsigned v = t.version();
  if (v == c->h_.lastVersion) return;
  c->h_.lastVersion = v;
  Pose pose;
  if (c->h_.staticBody) {
    pose = PoseOf(t);
    if (!std::isfinite(pose.p.x) || !std::isfinite(pose.p.y) || !std::isfinite(pose.angle)) return;
    if (!NearPose(pose, c->h_.lastPos, c->h_.lastAngle)) {
      c->h_.staticBody->SetTransform(b2Vec2(pose.p.x, pose.p.y), pose.angle);
      c->h_.lastPos = pose.p;
      c->h_.lastAngle = pose.angle;
      WakeTouching(c->h_.staticBody);
    }
  } else if (c->h_.host) {
    pose.p = c->h_.host->h_.lastPos;
    pose.angle = c->h_.host->h_.lastAngle;
  } else {
    return;
  }
  Affine2 toBody = InversePose(pose) * t.worldMatrix();
  // One test for six values: an infinity or NaN in the sum stays non-finite, and opposite
  // infinities give NaN.
  if (!std::isfinite(toBody.a + toBody.b + toBody.c + toBody.d + toBody.tx + toBody.ty)) return;
  if (!NearAffine(toBody, c->h_.toBody)) Rebuild(c);
}

void PhysicsWorld::SyncTransforms() {
  if (!world_) return;
  // Bodies first, because SyncCollider measures against the host pose that SyncBody stores.
  for (Rigidbody2D* rb : bodies_) SyncBody(rb);
  for (Collider2D* c : colliders_)
    if (c) SyncCollider(c);
}

// ---------------------------------------------------------------- joints

b2Body* PhysicsWorld::GroundBody() {
  if (!ground_) {
    b2BodyDef def;
    // A default body definition is static, at the origin and unrotated, so its local space is
    // world space. Reset drops the body with the world.
    ground_ = world_->CreateBody(&def);
  }
  return ground_;
}

void PhysicsWorld::AddJoint(HingeJoint2D* j) {
  if (std::find(joints_.begin(), joints_.end(), j) == joints_.end()) joints_.push_back(j);
}

void PhysicsWorld::RemoveJoint(HingeJoint2D* j) {
  joints_.erase(std::remove(joints_.begin(), joints_.end(), j), joints_.end());
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::Step() {
  if (!world_) return;
  const float dt = static_cast<float>(Time::kFixedStep);
  SyncTransforms();
  for (Rigidbody2D* rb : bodies_) {
    b2Body* body = rb->h_.body;
    if (!body->IsEnabled()) continue;
    auto& h = rb->h_;
    b2Vec2 v = body->GetLinearVelocity();
    // Taken before a move overwrites the velocity: WriteBack restores it after a move, and the
    // contact code uses it for relative velocity.
    h.preStepVelocity = {v.x, v.y};
    if (h.hasMove) {
      b2Vec2 p = body->GetPosition();
      // The velocity that covers the distance in one step: 0.1 units with a dt of 0.02 gives 5
      // units per second.
      body->SetLinearVelocity(b2Vec2((h.moveTarget.x - p.x) / dt, (h.moveTarget.y - p.y) / dt));
      body->SetAwake(true);
    }
    if (h.hasRotate) {
      body->SetAngularVelocity((h.rotateTarget - body->GetAngle()) / dt);
      body->SetAwake(true);
    }
    // Comes after the move, so a frozen axis wins over a requested one.
    int fr = rb->constraints_ & RigidbodyConstraints2D::FreezePosition;
    if (fr && body->GetType() == b2_dynamicBody) {
      b2Vec2 cur = body->GetLinearVelocity();
      if (fr & RigidbodyConstraints2D::FreezePositionX) cur.x = 0;
      if (fr & RigidbodyConstraints2D::FreezePositionY) cur.y = 0;
      body->SetLinearVelocity(cur);
    }
  }
  PhysicsContacts::WorldChanged();
  world_->Step(dt, Physics2D::kVelocityIterations, Physics2D::kPositionIterations);
  // Before the contacts are dispatched, so handlers find the transforms at their new poses.
  WriteBack();
  contacts_.Update(*world_, bodies_);
}

void PhysicsWorld::WriteBack() {
  if (orderDirty_) SortByDepth();
  // Parents first, so a body under a body ends where its own simulation put it: physics-moved parents
  // do not carry child bodies; transform-moved ones do (SyncBody before the step).
  for (Rigidbody2D* rb : byDepth_) {
    b2Body* body = rb->h_.body;
    if (!body || !body->IsEnabled()) continue;
    auto& h = rb->h_;
    if (h.hasMove || h.hasRotate) {
      // A move is reached through velocity within the step; the body keeps its own velocity afterwards.
      if (h.hasMove) body->SetLinearVelocity(b2Vec2(h.preStepVelocity.x, h.preStepVelocity.y));
      if (h.hasRotate) body->SetAngularVelocity(rb->angularVelocity_ * Mathf::Deg2Rad);
      h.hasMove = h.hasRotate = false;
    }
    // The solver can still push a frozen axis during the step, so position and velocity are put
    // back here.
    int fr = rb->constraints_ & RigidbodyConstraints2D::FreezePosition;
    if (fr && body->GetType() == b2_dynamicBody) {
      b2Vec2 p = body->GetPosition();
      b2Vec2 q = p;
      if (fr & RigidbodyConstraints2D::FreezePositionX) q.x = h.frozenPos.x;
      if (fr & RigidbodyConstraints2D::FreezePositionY) q.y = h.frozenPos.y;
      if (q.x != p.x || q.y != p.y) body->SetTransform(q, body->GetAngle());
      b2Vec2 v = body->GetLinearVelocity();
      if (fr & RigidbodyConstraints2D::FreezePositionX) v.x = 0;
      if (fr & RigidbodyConstraints2D::FreezePositionY) v.y = 0;
      body->SetLinearVelocity(v);
    }
    Transform& t = rb->transform();
    b2Vec2 p = body->GetPosition();
    float a = body->GetAngle();
    // Compared exactly, without the tolerance, so slow drift reaches the transform instead of
    // being held back.
    bool moved = p.x != h.lastPos.x || p.y != h.lastPos.y || a != h.lastAngle;
    if (!moved && t.version() == h.lastVersion) continue;
    unsigned before = t.version();
    // SyncBody brought the versions level before the step, so a difference now comes from a parent
    // written earlier in this loop. The world pose must then be written again even if the body
    // stood still.
    bool ancestorMoved = before != h.lastVersion;
    // Colliders that were in step with this transform stay so: a write adds the same amount to the
    // version of the object and of everything below it, and it does not change their shapes.
    carried_.clear();
    for (Collider2D* c : h.colliders)
      if (c->h_.lastVersion == c->transform().version()) carried_.push_back(c);
    // Physics has no z, so the present world z is passed through; for a root the local z is the
    // same value.
    float z = t.parent() ? t.position().z : t.localPosition().z;
    t.SetPosition({p.x, p.y, z});
    if (a != h.lastAngle || ancestorMoved) {
      float deg = a * Mathf::Rad2Deg;
      if (t.mirrorY()) deg = -deg;
      if (std::fabs(t.eulerZ() - deg) > 1e-6f) t.SetEulerZ(deg);
    }
    h.lastPos = {p.x, p.y};
    h.lastAngle = a;
    // Follows the body while nothing is frozen, so a later freeze holds it where it last was.
    if (!fr) h.frozenPos = h.lastPos;
    // Recorded after the writes above, so the next SyncBody does not take them for a move by game
    // code.
    h.lastVersion = t.version();
    // If the writes raise the version from 10 to 12, a carried collider at 7 is set to 9, its
    // transform's new version, and SyncCollider skips it. After an ancestor's write this is left
    // out, and SyncCollider compares the matrices next time.
    unsigned delta = h.lastVersion - before;
    if (!ancestorMoved)
      for (Collider2D* c : carried_) c->h_.lastVersion += delta;
  }
}

}  // namespace tavlo::detail
