#pragma once
// Developer test component: compares its sprite's bounds with another object's, casts a box below
// itself, and takes arrow and space presses as velocity changes.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tavlo {

class GameObject;
class Rigidbody2D;

class Jux : public ComponentOf<Jux> {
 public:
  Ref<GameObject> g1;
  Vector2 g1BoundMin, g1BoundMax;  // g1's sprite bounds, taken at start
  Ref<Rigidbody2D> rig;
  bool overlapping = false;  // this frame's bounds test (nothing reads it)
  // Presses seen by the frame, applied by the next physics step (a frame may have no step).
  bool leftDown = false, rightDown = false, spaceDown = false;

  static constexpr float kRunSpeed = 3.5f;
  static constexpr float kHop = 2;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
};

}  // namespace tavlo
