#pragma once
// What a solid contact handler receives. Named from the receiver's point of view:
// `collider`, `rigidbody`, `gameObject` are the OTHER side; `otherCollider`/`otherRigidbody` are the receiver's own.
#include <cstdint>

#include "engine/core/Math.h"

class b2Contact;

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

  // Contact points are read from Box2D when first asked for, during the callback (a copy keeps them).
  // Exit events carry none.
  int contactCount() const {
    Resolve();
    return contactCount_;
  }
  const ContactPoint2D& GetContact(int i) const {
    Resolve();
    return contacts_[i < 0 ? 0 : (i >= kMaxContacts ? kMaxContacts - 1 : i)];
  }
  const ContactPoint2D* contacts() const {
    Resolve();
    return contacts_;
  }

  Collision2D() = default;
  Collision2D(const Collision2D& o) { *this = o; }
  Collision2D& operator=(const Collision2D& o);

 private:
  friend class PhysicsContacts;
  void Resolve() const {
    if (sourceCount_ > 0) ResolveNow();
  }
  void ResolveNow() const;
  mutable ContactPoint2D contacts_[kMaxContacts];
  mutable int contactCount_ = 0;
  // Where the points come from until resolved: the pair's Box2D contacts, valid while the world has not
  // changed shape since the step (checked against a generation count).
  mutable b2Contact* sources_[kMaxContacts] = {};
  mutable int sourceCount_ = 0;
  const Collider2D* sourceSelf_ = nullptr;  // normals point towards this collider
  uint64_t generation_ = 0;
};

}  // namespace tavlo
