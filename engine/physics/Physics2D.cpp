#include "engine/physics/Physics2D.h"

#include <array>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace tavlo {

using detail::PhysicsWorld;

namespace {

struct NamedLayer {
  int layer;
  const char* name;
};
// The one table of named layers (documented in Physics2D.h).
constexpr std::array<NamedLayer, 20> kLayers{{
    {0, "Default"},      {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"},         {5, "UI"},
    {8, "Hero"},         {10, "Map"},          {11, "OldBoss"},       {12, "Enemy"},        {13, "Platform"},
    {14, "Bonus"},       {16, "BoxerParts"},   {17, "CastleFinish"},  {18, "RisingCactus"}, {19, "BalloonLift"},
    {20, "WaterHazard"}, {22, "Rolling"},      {23, "DeadEnemy"},     {25, "Airborne"},     {26, "FallingBlock"},
}};

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

bool InMask(const Collider2D* c, int mask) {
  return c && c->gameObject() && ((static_cast<unsigned>(mask) >> (c->gameObject()->layer() & 31)) & 1u);
}

// The first (lowest instance id, so runs repeat) collider whose fixture passes `test`.
template <class Test>
class PickQuery : public b2QueryCallback {
 public:
  PickQuery(int mask, Test test) : mask_(mask), test_(test) {}
  bool ReportFixture(b2Fixture* f) override {
    Collider2D* c = ColliderOf(f);
    if (!InMask(c, mask_)) return true;
    if (best && c->GetInstanceID() >= best->GetInstanceID()) return true;
    if (test_(f)) best = c;
    return true;
  }
  Collider2D* best = nullptr;

 private:
  int mask_;
  Test test_;
};

// Walks the broad phase itself so the layer mask is checked before the shape is cast: a probe for one
// layer no longer pays for every fixture of the others along its line. Same answer as b2World::RayCast
// with a filtering callback: the closest hit among the fixtures in the mask.
// The same walk finds the colliders that hold the start (each one's box holds the start, so the walk
// reaches it however far the line is clipped): the one with the lowest instance id, as OverlapPoint
// picks, is the line's hit at distance 0. One walk of the tree instead of a point query and a cast.
class ClosestRay {
 public:
  ClosestRay(const b2BroadPhase& bp, int mask, b2Vec2 start) : broadPhase_(bp), mask_(mask), start_(start) {}
  float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
    auto* proxy = static_cast<b2FixtureProxy*>(broadPhase_.GetUserData(proxyId));
    b2Fixture* f = proxy->fixture;
    Collider2D* c = ColliderOf(f);
    if (!InMask(c, mask_)) return input.maxFraction;  // filter out, keep going
    if (f->TestPoint(start_)) {
      if (!inside || c->GetInstanceID() < inside->GetInstanceID()) inside = c;
      return input.maxFraction;
    }
    if (closed_) return input.maxFraction;
    b2RayCastOutput out;
    if (!f->RayCast(&out, input, proxy->childIndex)) return input.maxFraction;
    hit = c;
    point = (1.0f - out.fraction) * input.p1 + out.fraction * input.p2;
    normal = out.normal;
    fraction = out.fraction;
    if (out.fraction > 0) return out.fraction;  // clip to the closest so far
    // A hit at the start ends the cast, but the walk goes on over the start for the colliders there.
    closed_ = true;
    return std::numeric_limits<float>::min();
  }
  Collider2D* inside = nullptr;
  Collider2D* hit = nullptr;
  b2Vec2 point, normal;
  float fraction = 1;

 private:
  const b2BroadPhase& broadPhase_;
  int mask_;
  b2Vec2 start_;
  bool closed_ = false;
};

RaycastHit2D MakeHit(Collider2D* c, Vector2 point, Vector2 normal, float fraction, float distance) {
  RaycastHit2D h;
  h.collider = c;
  h.rigidbody = c->attachedRigidbody();
  h.transform = &c->transform();
  h.point = point;
  h.normal = normal;
  h.fraction = fraction;
  h.distance = distance;
  return h;
}

}  // namespace

GameObject* RaycastHit2D::gameObject() const { return collider ? collider->gameObject() : nullptr; }

Vector2 Physics2D::gravity() { return PhysicsWorld::Get().gravity(); }

void Physics2D::SetGravity(Vector2 g) { PhysicsWorld::Get().SetGravity(g); }

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  PhysicsWorld::Get().SetIgnore(layer1, layer2, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
  return !PhysicsWorld::Get().LayersCollide(layer1, layer2);
}

int Physics2D::NameToLayer(std::string_view name) {
  for (auto& l : kLayers)
    if (name == l.name) return l.layer;
  return -1;
}

std::string Physics2D::LayerToName(int layer) {
  for (auto& l : kLayers)
    if (l.layer == layer) return l.name;
  return "";
}

int Physics2D::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (std::string_view n : names) {
    int l = NameToLayer(n);
    if (l < 0) {
      Log::Error(Log::Cat("Physics2D.GetMask: unknown layer name \"", std::string(n), "\""));
      continue;
    }
    mask |= 1 << l;
  }
  return mask;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
  PhysicsWorld* w = PhysicsWorld::IfExists();
  if (!w || !std::isfinite(point.x) || !std::isfinite(point.y)) return nullptr;
  b2Vec2 p(point.x, point.y);
  auto test = [p](b2Fixture* f) { return f->TestPoint(p); };
  PickQuery<decltype(test)> q(layerMask, test);
  b2AABB box;
  box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
  w->world().QueryAABB(&q, box);
  return q.best;
}

Collider2D* Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, int layerMask) {
  PhysicsWorld* w = PhysicsWorld::IfExists();
  if (!w || !std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(size.x) || !std::isfinite(size.y) ||
      !std::isfinite(angle))
    return nullptr;
  b2PolygonShape shape;
  float hx = std::max(std::fabs(size.x) * 0.5f, b2_linearSlop), hy = std::max(std::fabs(size.y) * 0.5f, b2_linearSlop);
  shape.SetAsBox(hx, hy);
  b2Transform xf(b2Vec2(point.x, point.y), b2Rot(angle * Mathf::Deg2Rad));
  auto test = [&](b2Fixture* f) {
    const b2Transform& fx = f->GetBody()->GetTransform();
    for (int k = 0; k < f->GetShape()->GetChildCount(); ++k)
      if (b2TestOverlap(&shape, 0, f->GetShape(), k, xf, fx)) return true;
    return false;
  };
  PickQuery<decltype(test)> q(layerMask, test);
  b2AABB box;
  shape.ComputeAABB(&box, xf, 0);
  w->world().QueryAABB(&q, box);
  return q.best;
}

RaycastHit2D Physics2D::Linecast(Vector2 start, Vector2 end, int layerMask) {
  PhysicsWorld* w = PhysicsWorld::IfExists();
  if (!w) return {};
  if (!std::isfinite(start.x) || !std::isfinite(start.y) || !std::isfinite(end.x) || !std::isfinite(end.y)) {
    Log::Error("Physics2D.Linecast: the line is not finite; no hit");
    return {};
  }
  Vector2 d = end - start;
  float len = d.magnitude();
  // A collider containing the start is the closest hit; Box2D's ray casts would not report it.
  if (len <= 1e-6f) {
    // A zero-length cast is a point query; Box2D asserts on it.
    if (Collider2D* inside = OverlapPoint(start, layerMask)) return MakeHit(inside, start, {}, 0, 0);
    return {};
  }
  const b2BroadPhase& bp = w->world().GetContactManager().m_broadPhase;
  ClosestRay ray(bp, layerMask, b2Vec2(start.x, start.y));
  b2RayCastInput input;
  input.p1 = b2Vec2(start.x, start.y);
  input.p2 = b2Vec2(end.x, end.y);
  input.maxFraction = 1.0f;
  bp.RayCast(&ray, input);
  if (ray.inside) return MakeHit(ray.inside, start, -(d / len), 0, 0);
  if (!ray.hit) return {};
  return MakeHit(ray.hit, {ray.point.x, ray.point.y}, {ray.normal.x, ray.normal.y}, ray.fraction, ray.fraction * len);
}

void Physics2D::SyncTransforms() {
  if (PhysicsWorld* w = PhysicsWorld::IfExists()) w->SyncTransforms();
}

b2World& Physics2D::world() { return PhysicsWorld::Get().world(); }

}  // namespace tavlo
