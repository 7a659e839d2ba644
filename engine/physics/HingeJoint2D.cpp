/*
 * Ties the object's Rigidbody2D to another body, or to the world's ground body, with a Box2D
 * revolute joint. Enabling the component creates the joint; disabling or destroying it removes the
 * joint. Refresh pushes limits and motor values into a live joint, while anchors and the connected
 * body are read only in Create, so a change to them needs a new joint. The fields hold degrees and
 * Box2D takes radians.
 */
#include "engine/physics/HingeJoint2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace tavlo {

using detail::PhysicsWorld;

HingeJoint2D::~HingeJoint2D() { DestroyJoint(); }

void HingeJoint2D::OnEnable() { Create(); }
void HingeJoint2D::OnDisable() { DestroyJoint(); }
void HingeJoint2D::OnDestroy() { DestroyJoint(); }

void HingeJoint2D::Create() {
  if (h_.joint) return;
  auto* own = GetComponent<Rigidbody2D>();
  if (!own) {
    Log::Error(Log::Cat("HingeJoint2D on \"", gameObject()->name, "\" needs a Rigidbody2D on the same object"));
    return;
  }
  PhysicsWorld& w = PhysicsWorld::Get();
  b2Body* a = own->EnsureBody();
  // The local anchors and the reference angle below are worked out from the bodies' poses, so each
  // body is synced before they are read.
  w.SyncBody(own);
  b2Body* b = nullptr;
  if (Rigidbody2D* other = connectedBody.get()) {
    b = other->EnsureBody();
    w.SyncBody(other);
  } else {
    b = w.GroundBody();
  }
  // A joint needs two different bodies; connecting a body to itself creates none.
  if (a == b) return;
  Vector3 worldAnchor = transform().TransformPoint(Vector3(anchor.x, anchor.y, 0));
  b2Vec2 wa(worldAnchor.x, worldAnchor.y);
  b2Vec2 wb = wa;
  if (!autoConfigureConnectedAnchor) {
    if (Rigidbody2D* other = connectedBody.get()) {
      Vector3 p = other->transform().TransformPoint(Vector3(connectedAnchor.x, connectedAnchor.y, 0));
      wb.Set(p.x, p.y);
    } else {
      // Without a connected body the anchor is taken as a world position; with one it is in that
      // object's local space.
      wb.Set(connectedAnchor.x, connectedAnchor.y);
    }
  }
  b2RevoluteJointDef def;
  def.bodyA = a;
  def.bodyB = b;
  def.localAnchorA = a->GetLocalPoint(wa);
  def.localAnchorB = b->GetLocalPoint(wb);
  // Makes the joint angle zero at the pose held now: bodies at 10 and 30 degrees give a reference
  // of 20.
  def.referenceAngle = b->GetAngle() - a->GetAngle();
  def.enableLimit = useLimits;
  def.lowerAngle = std::min(limits.min, limits.max) * Mathf::Deg2Rad;  // Box2D asserts on lower > upper
  def.upperAngle = std::max(limits.min, limits.max) * Mathf::Deg2Rad;
  def.enableMotor = useMotor;
  def.motorSpeed = motor.motorSpeed * Mathf::Deg2Rad;
  def.maxMotorTorque = motor.maxMotorTorque;
  def.collideConnected = enableCollision;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  h_.joint = w.world().CreateJoint(&def);
  w.AddJoint(this);
  a->SetAwake(true);
  b->SetAwake(true);
}

// Clears the pointer, so the repeated calls from disable, destroy and the destructor do nothing
// more. When the physics world no longer exists, only the pointer is dropped.
void HingeJoint2D::DestroyJoint() {
  if (!h_.joint) return;
  if (PhysicsWorld* w = PhysicsWorld::IfExists()) {
    w->RemoveJoint(this);
    w->world().DestroyJoint(h_.joint);
  }
  h_.joint = nullptr;
}

// Without a joint there is nothing to update; the next Create reads the same fields.
void HingeJoint2D::Refresh() {
  if (!h_.joint) return;
  auto* j = static_cast<b2RevoluteJoint*>(h_.joint);
  j->EnableLimit(useLimits);
  j->SetLimits(std::min(limits.min, limits.max) * Mathf::Deg2Rad, std::max(limits.min, limits.max) * Mathf::Deg2Rad);
  j->EnableMotor(useMotor);
  j->SetMotorSpeed(motor.motorSpeed * Mathf::Deg2Rad);
  j->SetMaxMotorTorque(motor.maxMotorTorque);
  j->GetBodyA()->SetAwake(true);
}

// In degrees, 0 without a joint. If this body turns by 30 while the other stays still, Box2D
// reports -30 and this returns 30.
float HingeJoint2D::jointAngle() const {
  if (!h_.joint) return 0;
  // Box2D measures B relative to A; the hinge's angle is this body's turn relative to what it hangs on.
  return -static_cast<b2RevoluteJoint*>(h_.joint)->GetJointAngle() * Mathf::Rad2Deg;
}

}  // namespace tavlo
