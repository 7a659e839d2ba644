#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace tavlo {

namespace {
uint64_t PairKey(const Collider2D* a, const Collider2D* b) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(a->GetInstanceID())) << 32) |
         static_cast<uint32_t>(b->GetInstanceID());
}

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// Overlaps Box2D never reports: a trigger pair in which no side is dynamic and at least one is kinematic.
class KinematicOverlapQuery : public b2QueryCallback {
 public:
  KinematicOverlapQuery(detail::PhysicsWorld& w, b2Fixture* f, int child, std::vector<Collider2D*>& hits)
      : world_(w), fixture_(f), child_(child), hits_(hits) {}
  bool ReportFixture(b2Fixture* g) override {
    b2Body* mine = fixture_->GetBody();
    b2Body* other = g->GetBody();
    if (other == mine || other->GetType() == b2_dynamicBody || !other->IsEnabled()) return true;
    if (!fixture_->IsSensor() && !g->IsSensor()) return true;
    if (!world_.ShouldCollide(fixture_, g)) return true;
    for (int k = 0; k < g->GetShape()->GetChildCount(); ++k) {
      if (b2TestOverlap(fixture_->GetShape(), child_, g->GetShape(), k, mine->GetTransform(), other->GetTransform())) {
        hits_.push_back(ColliderOf(g));
        break;
      }
    }
    return true;
  }

 private:
  detail::PhysicsWorld& world_;
  b2Fixture* fixture_;
  int child_;
  std::vector<Collider2D*>& hits_;
};
}  // namespace

void PhysicsContacts::Clear() {
  pairs_.clear();
  exits_.clear();
  events_.clear();
  touches_.clear();
  next_.clear();
  dispatching_ = false;
}

bool PhysicsContacts::IsTouching(const Collider2D* a, const Collider2D* b) const {
  if (!a || !b) return false;
  if (a->GetInstanceID() > b->GetInstanceID()) std::swap(a, b);
  uint64_t key = PairKey(a, b);
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key, [](const Pair& p, uint64_t k) { return p.key < k; });
  return it != pairs_.end() && it->key == key && !it->dead;
}

void PhysicsContacts::Collect(b2World& world, const std::vector<Rigidbody2D*>& bodies) {
  touches_.clear();
  for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching()) continue;
    Collider2D* a = ColliderOf(c->GetFixtureA());
    Collider2D* b = ColliderOf(c->GetFixtureB());
    if (!a || !b || a == b) continue;
    if (a->GetInstanceID() > b->GetInstanceID()) std::swap(a, b);
    bool trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
    touches_.push_back({PairKey(a, b), a, b, trigger, c, static_cast<uint32_t>(touches_.size())});
  }
  auto& w = detail::PhysicsWorld::Get();
  std::vector<Collider2D*> hits;
  for (Rigidbody2D* rb : bodies) {
    b2Body* body = rb->body();
    if (!body || body->GetType() != b2_kinematicBody || !body->IsEnabled()) continue;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
        hits.clear();
        KinematicOverlapQuery q(w, f, child, hits);
        world.QueryAABB(&q, f->GetAABB(child));
        Collider2D* mine = ColliderOf(f);
        for (Collider2D* other : hits) {
          if (!mine || !other || mine == other) continue;
          Collider2D* a = mine;
          Collider2D* b = other;
          if (a->GetInstanceID() > b->GetInstanceID()) std::swap(a, b);
          touches_.push_back({PairKey(a, b), a, b, true, nullptr, static_cast<uint32_t>(touches_.size())});
        }
      }
    }
  }
  // Box2D's contact order is repeatable; keep it within a pair so contact points come in the same order.
  std::sort(touches_.begin(), touches_.end(),
            [](const Touch& x, const Touch& y) { return x.key != y.key ? x.key < y.key : x.order < y.order; });
}

Collision2D& Collision2D::operator=(const Collision2D& o) {
  o.Resolve();  // a kept copy must not depend on the step's contacts
  collider = o.collider;
  otherCollider = o.otherCollider;
  rigidbody = o.rigidbody;
  otherRigidbody = o.otherRigidbody;
  gameObject = o.gameObject;
  transform = o.transform;
  relativeVelocity = o.relativeVelocity;
  for (int i = 0; i < kMaxContacts; ++i) contacts_[i] = o.contacts_[i];
  contactCount_ = o.contactCount_;
  sourceCount_ = 0;
  sourceSelf_ = nullptr;
  generation_ = 0;
  return *this;
}

void Collision2D::ResolveNow() const {
  int n = sourceCount_;
  sourceCount_ = 0;
  contactCount_ = 0;
  if (generation_ != PhysicsContacts::generation()) return;  // the contacts went away before anyone looked
  for (int k = 0; k < n && contactCount_ < kMaxContacts; ++k) {
    b2Contact* c = sources_[k];
    const b2Manifold* m = c->GetManifold();
    if (m->pointCount <= 0) continue;
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    // Box2D's normal points from fixture A to fixture B; ours towards the receiver.
    float flip = ColliderOf(c->GetFixtureA()) == sourceSelf_ ? -1.f : 1.f;
    for (int i = 0; i < m->pointCount && contactCount_ < kMaxContacts; ++i) {
      ContactPoint2D& cp = contacts_[contactCount_++];
      cp.point = {wm.points[i].x, wm.points[i].y};
      cp.normal = {wm.normal.x * flip, wm.normal.y * flip};
      cp.separation = wm.separations[i];
    }
  }
}

void PhysicsContacts::Update(b2World& world, const std::vector<Rigidbody2D*>& bodies) {
  WorldChanged();  // the step just made and destroyed contacts
  Collect(world, bodies);
  auto velocityOf = [](const Collider2D* c) {
    Rigidbody2D* rb = c->attachedRigidbody();
    return rb ? rb->h_.preStepVelocity : Vector2{};
  };
  next_.clear();
  exits_.clear();
  events_.clear();
  size_t i = 0, j = 0;
  auto endExit = [&](const Pair& old) {
    if (old.dead || (!old.enteredA && !old.enteredB)) return;
    exits_.push_back(old);
  };
  while (i < pairs_.size() || j < touches_.size()) {
    if (i < pairs_.size() && pairs_[i].dead) { ++i; continue; }
    uint64_t ki = i < pairs_.size() ? pairs_[i].key : UINT64_MAX;
    uint64_t kj = j < touches_.size() ? touches_[j].key : UINT64_MAX;
    if (ki < kj) {
      endExit(pairs_[i]);
      ++i;
      continue;
    }
    // One or more Box2D contacts (or overlaps) for this collider pair.
    size_t j2 = j;
    bool trigger = false;
    while (j2 < touches_.size() && touches_[j2].key == kj) trigger |= touches_[j2++].trigger;
    Pair p;
    bool carried = false;
    if (ki == kj) {
      if (pairs_[i].trigger == trigger) {
        p = pairs_[i];
        carried = true;
      } else {
        endExit(pairs_[i]);
      }
      ++i;
    }
    if (!carried) {
      p = Pair{};
      p.key = kj;
      p.a = touches_[j].a;
      p.b = touches_[j].b;
      p.trigger = trigger;
      p.seq = nextSeq_++;
    }
    p.contactCount = 0;
    if (!trigger)
      for (size_t k = j; k < j2 && p.contactCount < Collision2D::kMaxContacts; ++k)
        if (touches_[k].contact) p.contacts[p.contactCount++] = touches_[k].contact;
    p.velA = velocityOf(p.a);
    p.velB = velocityOf(p.b);
    next_.push_back(p);
    j = j2;
  }
  pairs_.swap(next_);
  // Exits first, then Enters, then Stays; each in the order the pairs first touched.
  // seq is unique, so plain sorts are stable enough.
  std::sort(exits_.begin(), exits_.end(), [](const Pair& x, const Pair& y) { return x.seq < y.seq; });
  for (size_t k = 0; k < exits_.size(); ++k) events_.push_back({Kind::Exit, static_cast<int>(k)});
  order_.resize(pairs_.size());
  for (size_t k = 0; k < pairs_.size(); ++k) order_[k] = static_cast<int>(k);
  std::sort(order_.begin(), order_.end(), [&](int x, int y) { return pairs_[x].seq < pairs_[y].seq; });
  for (int k : order_)
    if (!pairs_[k].enteredA && !pairs_[k].enteredB) events_.push_back({Kind::Enter, k});
  for (int k : order_)
    if (pairs_[k].enteredA || pairs_[k].enteredB) events_.push_back({Kind::Stay, k});
  Dispatch();
}

void PhysicsContacts::Teardown(Collider2D* c) {
  size_t first = exits_.size();
  for (size_t k = 0; k < pairs_.size(); ++k) {
    Pair& p = pairs_[k];
    if (p.dead || (p.a != c && p.b != c)) continue;
    p.dead = true;
    if (p.enteredA || p.enteredB) {
      exits_.push_back(p);
      events_.push_back({Kind::Exit, static_cast<int>(exits_.size() - 1)});
    }
  }
  // Outside a dispatch (a collider switched off from Update, a destroy at the end of the frame) the Exit
  // goes out at once, while the collider that went away can still be looked at.
  if (exits_.size() != first && !dispatching_) Dispatch();
}

void PhysicsContacts::Dispatch() {
  if (dispatching_) return;
  dispatching_ = true;
  // Handlers may end more pairs (appending Exit events): index loop over a growing list.
  for (size_t e = 0; e < events_.size(); ++e) {
    Event ev = events_[e];
    if (ev.kind == Kind::Exit) {
      Pair p = exits_[static_cast<size_t>(ev.index)];
      if (p.enteredA) DeliverSide(Kind::Exit, p, true);
      if (p.enteredB) DeliverSide(Kind::Exit, p, false);
      continue;
    }
    // A side destroyed by an earlier handler reads as gone: no more Enter/Stay about it or to it.
    auto gone = [](const Collider2D* c) { return !c->gameObject() || c->gameObject()->isDestroyed(); };
    Pair* p = &pairs_[static_cast<size_t>(ev.index)];
    if (p->dead || gone(p->a) || gone(p->b)) continue;
    if (ev.kind == Kind::Enter) p->enteredA = true;
    DeliverSide(ev.kind, *p, true);
    p = &pairs_[static_cast<size_t>(ev.index)];
    if (p->dead || gone(p->a) || gone(p->b)) continue;
    if (ev.kind == Kind::Enter) p->enteredB = true;
    DeliverSide(ev.kind, *p, false);
  }
  events_.clear();
  exits_.clear();
  dispatching_ = false;
}

void PhysicsContacts::DeliverSide(Kind kind, Pair& p, bool sideA) {
  Collider2D* self = sideA ? p.a : p.b;
  Collider2D* other = sideA ? p.b : p.a;
  GameObject* receivers[2] = {self->gameObject(), nullptr};
  Rigidbody2D* selfBody = self->attachedRigidbody();
  if (selfBody && selfBody->gameObject() != receivers[0]) receivers[1] = selfBody->gameObject();
  Collision2D col;
  if (!p.trigger) {
    col.collider = other;
    col.otherCollider = self;
    col.rigidbody = other->attachedRigidbody();
    col.otherRigidbody = selfBody;
    col.gameObject = col.rigidbody ? col.rigidbody->gameObject() : other->gameObject();
    col.transform = col.gameObject ? &col.gameObject->transform() : nullptr;
    col.relativeVelocity = sideA ? p.velB - p.velA : p.velA - p.velB;
    if (kind != Kind::Exit) {
      for (int i = 0; i < p.contactCount; ++i) col.sources_[i] = p.contacts[i];
      col.sourceCount_ = p.contactCount;
      col.sourceSelf_ = self;
      col.generation_ = generation_;
    }
  }
  for (GameObject* go : receivers) {
    if (!go || !go->activeInHierarchy() || go->isDestroyed()) continue;
    // Index loop: a handler may add components. Objects are only freed at the end of the frame, after
    // any dispatch, so checking the flags after each handler is enough.
    for (size_t k = 0; k < go->components().size(); ++k) {
      Component* comp = go->components()[k].get();
      if (!comp->gameObject()) continue;  // destroyed, being removed
      if (p.trigger) {
        switch (kind) {
          case Kind::Enter: comp->OnTriggerEnter2D(other); break;
          case Kind::Stay: comp->OnTriggerStay2D(other); break;
          case Kind::Exit: comp->OnTriggerExit2D(other); break;
        }
      } else {
        switch (kind) {
          case Kind::Enter: comp->OnCollisionEnter2D(col); break;
          case Kind::Stay: comp->OnCollisionStay2D(col); break;
          case Kind::Exit: comp->OnCollisionExit2D(col); break;
        }
      }
      if (!go->activeInHierarchy() || go->isDestroyed()) break;
    }
  }
}

}  // namespace tavlo
