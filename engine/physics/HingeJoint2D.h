#pragma once
// A hinge (Box2D revolute joint) between this object's body and `connectedBody`, or the world when none.
// The joint exists while the component is enabled and active, so enabling it at run time creates it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class b2Joint;

namespace tavlo {

class Rigidbody2D;

namespace detail {
class PhysicsWorld;
struct JointHandle {
  b2Joint* joint = nullptr;
  JointHandle() = default;
  JointHandle(const JointHandle&) {}
  JointHandle& operator=(const JointHandle&) { return *this; }
};
}  // namespace detail

struct JointAngleLimits2D {
  float min = 0, max = 359;  // degrees
};

struct JointMotor2D {
  float motorSpeed = 0;        // degrees per second
  float maxMotorTorque = 10000;
};

class HingeJoint2D : public ComponentOf<HingeJoint2D> {
 public:
  Ref<Rigidbody2D> connectedBody;       // none: hinged to the world
  Vector2 anchor;                       // in this object's local space
  Vector2 connectedAnchor;              // in the connected body's local space (or world), when not automatic
  bool autoConfigureConnectedAnchor = true;
  bool useLimits = false;
  JointAngleLimits2D limits;
  bool useMotor = false;
  JointMotor2D motor;
  bool enableCollision = false;

  HingeJoint2D() = default;
  HingeJoint2D(const HingeJoint2D&) = default;
  ~HingeJoint2D() override;

  // Current angle of the joint in degrees (0 when it does not exist).
  float jointAngle() const;
  bool isCreated() const { return h_.joint != nullptr; }
  // Apply changed fields (limits, motor, anchors) to an existing joint.
  void Refresh();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class detail::PhysicsWorld;
  void Create();
  void DestroyJoint();
  detail::JointHandle h_;
};

}  // namespace tavlo
