#pragma once
// Result of a line cast. The pointers stay valid until the end of the frame (destroys are deferred).
#include "engine/core/Math.h"

namespace tavlo {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct RaycastHit2D {
  Collider2D* collider = nullptr;    // none when nothing was hit
  Rigidbody2D* rigidbody = nullptr;  // the body the collider sits on (none for a collider without a body)
  Transform* transform = nullptr;    // the collider's own object's transform
  Vector2 point;
  Vector2 normal;
  float fraction = 0;  // 0..1 along the cast; 0 when the cast starts inside the collider
  float distance = 0;

  explicit operator bool() const { return collider != nullptr; }
  GameObject* gameObject() const;  // the collider's own object
};

}  // namespace tavlo
