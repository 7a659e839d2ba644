#pragma once
// A physics body. Colliders on its object and on child objects without a body of their own join it.
// Mass is 1 whatever the shape; an explicit mass is kept across collider changes, and 0 means a tiny mass.
// Every setter wakes the body. Position freezes are emulated (Box2D only has a fixed rotation).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace tavlo {

class Collider2D;
class PhysicsContacts;
class HingeJoint2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };  // Force: applied for one step (dv = F*dt/m); Impulse: dv = I/m now
enum class RigidbodySleepMode2D { NeverSleep, StartAwake, StartAsleep };

struct RigidbodyConstraints2D {
  enum : int {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
  };
};

namespace detail {
class PhysicsWorld;
// Box2D handles are not copied with the component: a copy makes its own body when it wakes.
struct BodyHandle {
  b2Body* body = nullptr;
  std::vector<Collider2D*> colliders;  // attached colliders
  int index = -1;                      // slot in the world's body list
  Vector2 lastPos;                     // pose last written to / read from the transform
  float lastAngle = 0;                 // radians, Box2D's sense
  unsigned lastVersion = 0;
  Vector2 frozenPos;
  Vector2 preStepVelocity;
  bool hasMove = false, hasRotate = false;
  Vector2 moveTarget;
  float rotateTarget = 0;
  Vector2 pendingForce, pendingImpulse;
  bool dying = false;
  BodyHandle() = default;
  BodyHandle(const BodyHandle&) {}
  BodyHandle& operator=(const BodyHandle&) { return *this; }
};
}  // namespace detail

class Rigidbody2D : public ComponentOf<Rigidbody2D> {
 public:
  bool HostsColliders() const override { return true; }
  Rigidbody2D() = default;
  // A copy of a template keeps the template's settings; a copy of a body in the world starts at rest.
  Rigidbody2D(const Rigidbody2D& o);
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return type_; }
  void SetBodyType(RigidbodyType2D t);  // switching to kinematic zeroes the velocity
  bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
  void SetIsKinematic(bool on) { SetBodyType(on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

  Vector2 velocity() const;
  void SetVelocity(Vector2 v);
  float angularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degPerSecond);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float s);
  float mass() const { return mass_; }
  void SetMass(float m);  // m <= 0 becomes kMinMass
  float drag() const { return drag_; }
  void SetDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);
  int constraints() const { return constraints_; }
  void SetConstraints(int c);  // RigidbodyConstraints2D flags
  bool freezeRotation() const { return (constraints_ & RigidbodyConstraints2D::FreezeRotation) != 0; }
  void SetFreezeRotation(bool on);
  bool simulated() const { return simulated_; }
  void SetSimulated(bool on);  // off: no contacts, no motion, and current contacts end with Exit
  RigidbodySleepMode2D sleepMode() const { return sleepMode_; }
  void SetSleepMode(RigidbodySleepMode2D m);
  bool IsAwake() const;
  bool IsSleeping() const { return !IsAwake(); }
  void WakeUp();
  void Sleep();

  // The body's pose (the physics side of the transform).
  Vector2 position() const;
  float rotation() const;  // degrees
  // Kinematic-style moves: reached through velocity during the next step.
  void MovePosition(Vector2 p);
  void MoveRotation(float degrees);

  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

  static constexpr float kMinMass = 1e-4f;

  // Engine side.
  b2Body* body() const { return h_.body; }
  const std::vector<Collider2D*>& attachedColliders() const { return h_.colliders; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTransformParentChanged() override;

 private:
  friend class detail::PhysicsWorld;
  friend class PhysicsContacts;
  friend class Collider2D;
  friend class HingeJoint2D;
  b2Body* EnsureBody();
  void RefreshEnabled();
  void ApplyMass();
  void Wake();

  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  Vector2 velocity_;
  float angularVelocity_ = 0;
  float gravityScale_ = 1;
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  int constraints_ = RigidbodyConstraints2D::None;
  bool simulated_ = true;
  RigidbodySleepMode2D sleepMode_ = RigidbodySleepMode2D::StartAwake;
  detail::BodyHandle h_;
};

}  // namespace tavlo
