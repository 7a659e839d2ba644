/*
 * Keeps a component's body settings and its Box2D body in step. Setters store the value first and
 * then pass it to the body if there is one, so settings made earlier take effect when EnsureBody
 * creates it on enable. From then on velocity, position and rotation are read from the body.
 * RefreshEnabled switches the body on and off without destroying it, and OnDestroy hands its
 * colliders on before the body goes. Angles are degrees at the interface and radians in Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace tavlo {

using detail::PhysicsWorld;

namespace {
// Box2D asserts (and its tree breaks) on non-finite numbers: refuse them with a log line.
bool Finite(const Rigidbody2D* rb, const char* what, float a, float b = 0) {
  if (std::isfinite(a) && std::isfinite(b)) return true;
  Log::Error(Log::Cat("Rigidbody2D.", what, " on \"", rb->gameObject() ? rb->gameObject()->name : "?",
                      "\": not a finite value; ignored"));
  return false;
}

b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
  }
  return b2_dynamicBody;
}
}  // namespace

// The handle block h_ is not copied, so the copy starts without a body and creates its own.
// Velocities carry over only from a source that has no body yet; a copy of a live body starts at
// rest.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : ComponentOf<Rigidbody2D>(o),
      type_(o.type_),
      velocity_(o.h_.body ? Vector2{} : o.velocity_),
      angularVelocity_(o.h_.body ? 0.f : o.angularVelocity_),
      gravityScale_(o.gravityScale_),
      mass_(o.mass_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      constraints_(o.constraints_),
      simulated_(o.simulated_),
      sleepMode_(o.sleepMode_) {}

Rigidbody2D::~Rigidbody2D() {
  // Normally gone in OnDestroy; this covers components dropped without callbacks.
  if (h_.body) {
    if (PhysicsWorld* w = PhysicsWorld::IfExists()) {
      // Iterates over a copy of the list, so the loop holds even if Detach changes h_.colliders.
      // The other loops over it do the same.
      for (Collider2D* c : std::vector<Collider2D*>(h_.colliders)) w->Detach(c);
      w->RemoveBody(this);
      PhysicsContacts::WorldChanged();
      w->world().DestroyBody(h_.body);
    }
    h_.body = nullptr;
  }
}

b2Body* Rigidbody2D::EnsureBody() {
  if (h_.body) return h_.body;
  PhysicsWorld& w = PhysicsWorld::Get();
  detail::Pose pose = detail::PoseOf(transform());
  b2BodyDef def;
  def.type = ToB2(type_);
  def.position.Set(pose.p.x, pose.p.y);
  def.angle = pose.angle;
  def.linearVelocity.Set(velocity_.x, velocity_.y);
  // Box2D takes radians: 180 degrees per second becomes about 3.14. With rotation frozen the spin
  // must be zero, since fixedRotation alone does not stop a given angular velocity.
  def.angularVelocity = freezeRotation() ? 0.f : angularVelocity_ * Mathf::Deg2Rad;
  def.linearDamping = drag_;
  def.angularDamping = angularDrag_;
  def.gravityScale = gravityScale_;
  def.fixedRotation = freezeRotation();
  def.allowSleep = sleepMode_ != RigidbodySleepMode2D::NeverSleep;
  def.awake = sleepMode_ != RigidbodySleepMode2D::StartAsleep;
  def.enabled = false;  // RefreshEnabled decides
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  h_.body = w.world().CreateBody(&def);
  h_.lastPos = pose.p;
  h_.lastAngle = pose.angle;
  h_.frozenPos = pose.p;
  h_.lastVersion = transform().version();
  w.AddBody(this);
  // Must come before the stored impulse, which Box2D turns into velocity at once using the mass:
  // an impulse of 10 on mass 2 adds 5.
  ApplyMass();
  if (h_.pendingForce.x != 0 || h_.pendingForce.y != 0)
    h_.body->ApplyForceToCenter(b2Vec2(h_.pendingForce.x, h_.pendingForce.y), true);
  if (h_.pendingImpulse.x != 0 || h_.pendingImpulse.y != 0)
    h_.body->ApplyLinearImpulseToCenter(b2Vec2(h_.pendingImpulse.x, h_.pendingImpulse.y), true);
  h_.pendingForce = h_.pendingImpulse = {};
  RefreshEnabled();
  return h_.body;
}

// The body takes part only while all the conditions hold at once, so every change to one of them
// ends up here. Nothing happens if the state is already right.
void Rigidbody2D::RefreshEnabled() {
  if (!h_.body) return;
  GameObject* go = gameObject();
  bool on = simulated_ && enabled() && go && go->activeInHierarchy() && !h_.dying;
  if (h_.body->IsEnabled() == on) return;
  PhysicsWorld* w = PhysicsWorld::IfExists();
  if (!on) {
    // Pairs are ended before SetEnabled(false), because that call destroys the Box2D contacts they
    // point at.
    if (w)
      for (Collider2D* c : std::vector<Collider2D*>(h_.colliders)) w->contacts().Teardown(c);
    PhysicsContacts::WorldChanged();
    h_.body->SetEnabled(false);
  } else {
    h_.body->SetEnabled(true);
    if (w) w->SyncBody(this);  // it may have been moved while it was off
  }
}

// Needed again after anything that makes Box2D recompute mass from densities, such as SetType or
// SetFixedRotation. Resetting first makes the scaling start from the shapes, not from an earlier
// override.
void Rigidbody2D::ApplyMass() {
  if (!h_.body || h_.body->GetType() != b2_dynamicBody) return;
  // Mass is the component's, whatever the shapes: scale Box2D's density-based inertia to it.
  h_.body->ResetMassData();
  b2MassData md;
  h_.body->GetMassData(&md);
  float m = std::max(mass_, kMinMass);
  float cc = b2Dot(md.center, md.center);
  b2MassData out;
  out.mass = m;
  out.center = md.center;
  // GetMassData gives inertia about the body origin, so the offset part is removed, the rest
  // scaled, and the offset added back for the new mass. With mass 2, I 3 and cc 1, icenter is 1;
  // for m = 4 the result is 1 * 2 + 4 * 1 = 6.
  float icenter = md.mass > 0 ? md.I - md.mass * cc : 0.f;
  // Box2D asserts on an inertia that rounds to nothing: such a body just does not turn.
  out.I = icenter > 1e-9f ? icenter * (m / md.mass) + m * cc : 0.f;
  h_.body->SetMassData(&out);
}

void Rigidbody2D::Wake() {
  if (h_.body) h_.body->SetAwake(true);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D t) {
  if (t == type_) { Wake(); return; }
  type_ = t;
  // Leaving Dynamic drops all motion, in the stored values and below in the body; a kinematic body
  // would otherwise keep drifting at its old speed.
  if (t != RigidbodyType2D::Dynamic) {
    velocity_ = {};
    angularVelocity_ = 0;
  }
  if (!h_.body) return;
  PhysicsContacts::WorldChanged();
  h_.body->SetType(ToB2(t));
  if (t != RigidbodyType2D::Dynamic) {
    h_.body->SetLinearVelocity(b2Vec2(0, 0));
    h_.body->SetAngularVelocity(0);
  }
  // SetType drops the body's contacts; a re-pose makes Box2D find them again in the next step, so pairs
  // that still touch go on without an Exit.
  h_.body->SetTransform(h_.body->GetPosition(), h_.body->GetAngle());
  ApplyMass();
  Wake();
}

Vector2 Rigidbody2D::velocity() const {
  if (!h_.body) return velocity_;
  b2Vec2 v = h_.body->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 v) {
  if (!Finite(this, "SetVelocity", v.x, v.y)) return;
  velocity_ = v;
  if (!h_.body) return;
  h_.body->SetLinearVelocity(b2Vec2(v.x, v.y));
  Wake();
}

float Rigidbody2D::angularVelocity() const {
  if (!h_.body) return angularVelocity_;
  return h_.body->GetAngularVelocity() * Mathf::Rad2Deg;
}

void Rigidbody2D::SetAngularVelocity(float degPerSecond) {
  if (!Finite(this, "SetAngularVelocity", degPerSecond)) return;
  // The stored value becomes zero too, so lifting the freeze later does not bring the requested
  // spin back.
  if (freezeRotation()) degPerSecond = 0;  // Box2D would still turn a fixed-rotation body it is told to spin
  angularVelocity_ = degPerSecond;
  if (!h_.body) return;
  h_.body->SetAngularVelocity(degPerSecond * Mathf::Deg2Rad);
  Wake();
}

void Rigidbody2D::SetGravityScale(float s) {
  if (!Finite(this, "SetGravityScale", s)) return;
  gravityScale_ = s;
  if (!h_.body) return;
  h_.body->SetGravityScale(s);
  Wake();
}

void Rigidbody2D::SetMass(float m) {
  if (!Finite(this, "SetMass", m)) return;
  // Zero and negative masses become kMinMass, because a dynamic body needs a positive mass.
  mass_ = m > 0 ? m : kMinMass;
  ApplyMass();
  Wake();
}

void Rigidbody2D::SetDrag(float d) {
  if (!Finite(this, "SetDrag", d)) return;
  drag_ = d;
  if (!h_.body) return;
  h_.body->SetLinearDamping(d);
  Wake();
}

void Rigidbody2D::SetAngularDrag(float d) {
  if (!Finite(this, "SetAngularDrag", d)) return;
  angularDrag_ = d;
  if (!h_.body) return;
  h_.body->SetAngularDamping(d);
  Wake();
}

void Rigidbody2D::SetConstraints(int c) {
  int before = constraints_;
  constraints_ = c & RigidbodyConstraints2D::FreezeAll;
  if (!h_.body) return;
  // The XOR leaves just the flags that changed. The hold position is taken anew when a position
  // flag turns on or off; changing only the rotation flag leaves it alone.
  if ((before ^ constraints_) & RigidbodyConstraints2D::FreezePosition) {
    b2Vec2 p = h_.body->GetPosition();
    h_.frozenPos = {p.x, p.y};
  }
  bool fixed = freezeRotation();
  if (h_.body->IsFixedRotation() != fixed) {
    h_.body->SetFixedRotation(fixed);  // resets the mass data
    ApplyMass();
  }
  Wake();
}

void Rigidbody2D::SetFreezeRotation(bool on) {
  SetConstraints(on ? (constraints_ | RigidbodyConstraints2D::FreezeRotation)
                    : (constraints_ & ~RigidbodyConstraints2D::FreezeRotation));
}

void Rigidbody2D::SetSimulated(bool on) {
  simulated_ = on;
  RefreshEnabled();
  Wake();
}

// StartAsleep matters only when the body is created. On an existing body it merely allows
// sleeping, and the body is woken like after other changes.
void Rigidbody2D::SetSleepMode(RigidbodySleepMode2D m) {
  sleepMode_ = m;
  if (!h_.body) return;
  h_.body->SetSleepingAllowed(m != RigidbodySleepMode2D::NeverSleep);
  Wake();
}

// Without a body this answers with the state EnsureBody would create it in.
bool Rigidbody2D::IsAwake() const { return h_.body ? h_.body->IsAwake() : sleepMode_ != RigidbodySleepMode2D::StartAsleep; }
void Rigidbody2D::WakeUp() { Wake(); }
void Rigidbody2D::Sleep() {
  if (h_.body) h_.body->SetAwake(false);
}

// With a body this is the simulated position, which can differ from a transform that game code has
// just moved until the two are synced.
Vector2 Rigidbody2D::position() const {
  if (!h_.body) return transform().position();
  b2Vec2 p = h_.body->GetPosition();
  return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
  if (!h_.body) return transform().eulerZ();
  return h_.body->GetAngle() * Mathf::Rad2Deg;
}

// Only records the target; the body does not move here. A second call before the target is used
// replaces the first.
void Rigidbody2D::MovePosition(Vector2 p) {
  if (!Finite(this, "MovePosition", p.x, p.y)) return;
  h_.hasMove = true;
  h_.moveTarget = p;
  Wake();
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (!Finite(this, "MoveRotation", degrees)) return;
  h_.hasRotate = true;
  // Kept in radians, ready for Box2D: 90 degrees is stored as about 1.571.
  h_.rotateTarget = degrees * Mathf::Deg2Rad;
  Wake();
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  if (!Finite(this, "AddForce", force.x, force.y)) return;
  // Calls made before the body exists add up per mode: forces (1, 0) and (2, 0) are applied as one
  // (3, 0) when EnsureBody runs.
  if (!h_.body) {
    (mode == ForceMode2D::Force ? h_.pendingForce : h_.pendingImpulse) += force;
    return;
  }
  // Box2D clears forces after each step, so a force acts for exactly one step.
  if (mode == ForceMode2D::Force)
    h_.body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
  else
    h_.body->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
  Wake();
}

void Rigidbody2D::OnEnable() {
  // Cleared first, since RefreshEnabled keeps a dying body off. EnsureBody does nothing for an
  // existing body, so the explicit refresh is what turns that one back on.
  h_.dying = false;
  EnsureBody();
  RefreshEnabled();
  // Colliders below that sat on a static body (or on a body further up) now belong to this one.
  PhysicsWorld& w = PhysicsWorld::Get();
  // Takes over only colliders already in the world whose host would now be this body; those under
  // a nearer body further down stay with it.
  for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>())
    if (c->h_.attached && c->h_.host != this && w.FindHost(c) == this) w.Reattach(c);
}

void Rigidbody2D::OnDisable() { RefreshEnabled(); }

void Rigidbody2D::OnDestroy() {
  // From here on RefreshEnabled cannot switch the body on again, even if one of the calls below
  // leads back to it.
  h_.dying = true;
  PhysicsWorld* w = PhysicsWorld::IfExists();
  if (!w || !h_.body) return;
  // Colliders still in the world (only this component went) move to the next body up or a static one.
  for (Collider2D* c : std::vector<Collider2D*>(h_.colliders)) {
    // A collider that is still active and enabled stays in the world under another host; the
    // others leave it. Both must happen before DestroyBody, which destroys the fixtures still on
    // the body.
    if (c->gameObject() && c->gameObject()->activeInHierarchy() && c->enabled())
      w->Reattach(c);
    else
      w->Detach(c);
  }
  w->RemoveBody(this);
  PhysicsContacts::WorldChanged();
  w->world().DestroyBody(h_.body);
  // Tells the destructor that the cleanup is done, so the body is not destroyed twice.
  h_.body = nullptr;
}

// A new parent can change this object's depth, so the world's depth order is marked stale and not
// sorted here.
void Rigidbody2D::OnTransformParentChanged() {
  if (PhysicsWorld* w = PhysicsWorld::IfExists()) w->MarkOrderDirty();
}

}  // namespace tavlo
