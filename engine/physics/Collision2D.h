#pragma once
// What a solid contact handler receives. Named from the receiver's point of view:
// `collider`, `rigidbody`, `gameObject` are the OTHER side; `otherCollider`/`otherRigidbody` are the receiver's own.
#include "engine/core/Math.h"

namespace tavlo {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct ContactPoint2D {
  Vector2 point;
  Vector2 normal;  // points from the other collider towards the receiver's collider
  float separation = 0;
};

class Collision2D {
 public:
  static constexpr int kMaxContacts = 4;

  Collider2D* collider = nullptr;        // the other collider
  Collider2D* otherCollider = nullptr;   // the receiver's collider
  Rigidbody2D* rigidbody = nullptr;      // the other collider's body, or none
  Rigidbody2D* otherRigidbody = nullptr; // the receiver's body, or none
  GameObject* gameObject = nullptr;      // the other body's object, else the other collider's object
  Transform* transform = nullptr;        // gameObject's transform
  // Velocity of the other side minus the receiver's, both taken before the step that made the contact.
  Vector2 relativeVelocity;

  int contactCount() const { return contactCount_; }
  const ContactPoint2D& GetContact(int i) const { return contacts_[i < 0 ? 0 : (i >= kMaxContacts ? kMaxContacts - 1 : i)]; }
  const ContactPoint2D* contacts() const { return contacts_; }

 private:
  friend class PhysicsContacts;
  ContactPoint2D contacts_[kMaxContacts];
  int contactCount_ = 0;
};

}  // namespace tavlo
