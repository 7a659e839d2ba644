#include "engine/physics/Collider2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace tavlo {

using detail::PhysicsWorld;

Collider2D::~Collider2D() {
  // Normally gone in OnDisable; this covers components dropped without callbacks.
  if (h_.attached)
    if (PhysicsWorld* w = PhysicsWorld::IfExists()) {
      w->contacts().Teardown(this);
      w->Detach(this);
    }
}

void Collider2D::OnEnable() {
  PhysicsWorld::Get().Attach(this);
}

void Collider2D::OnDisable() {
  PhysicsWorld* w = PhysicsWorld::IfExists();
  if (!w || !h_.attached) return;
  // Out of the world first, then the Exit events (their handlers may do anything).
  w->Detach(this);
  w->contacts().Teardown(this);
}

void Collider2D::OnDestroy() {}

void Collider2D::OnLayerChanged() {
  if (PhysicsWorld* w = PhysicsWorld::IfExists()) w->Refilter(this);
}

void Collider2D::OnTransformParentChanged() {
  if (PhysicsWorld* w = PhysicsWorld::IfExists()) w->Reattach(this);
}

void Collider2D::SetIsTrigger(bool on) {
  if (on == isTrigger_) return;
  isTrigger_ = on;
  PhysicsWorld* w = PhysicsWorld::IfExists();
  if (!w || !h_.attached) return;
  // A new pair of the other kind starts at the next step; the old one ends now.
  w->Rebuild(this);
  w->contacts().Teardown(this);
  if (Rigidbody2D* rb = h_.host) rb->WakeUp();
}

void Collider2D::SetOffset(Vector2 o) {
  if (o == offset_) return;
  offset_ = o;
  GeometryChanged();
}

void Collider2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> m) {
  material_ = std::move(m);
  if (PhysicsWorld* w = PhysicsWorld::IfExists()) w->ApplyMaterial(this);
}

void Collider2D::GeometryChanged() {
  if (!h_.attached) return;
  if (PhysicsWorld* w = PhysicsWorld::IfExists()) {
    w->Rebuild(this);
    if (Rigidbody2D* rb = h_.host) rb->WakeUp();
  }
}

float Collider2D::friction() const {
  float f = material_ ? material_->friction : 0.4f;
  return std::isfinite(f) && f > 0 ? f : 0.f;
}

float Collider2D::bounciness() const {
  float b = material_ ? material_->bounciness : 0.f;
  return std::isfinite(b) && b > 0 ? b : 0.f;
}

bool Collider2D::OverlapPoint(Vector2 p) const {
  for (b2Fixture* f : h_.fixtures)
    if (f->TestPoint(b2Vec2(p.x, p.y))) return true;
  return false;
}

}  // namespace tavlo
