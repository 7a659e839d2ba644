#pragma once
// Developer test component: charges a push while the pointer is held (or J is pressed) and gives the
// body that impulse; a hop routine like the brick debris flight.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tavlo {

class Rigidbody2D;

class MrJChangColor : public ComponentOf<MrJChangColor> {
 public:
  Vector3 vDes;
  float fCountX = 0, fCountY = 0;
  Ref<Rigidbody2D> rig;
  float hopHeight = 1.55f;
  bool hopping = false;

  void Start() override;
  void Update() override;
  Coroutine ParabolMove(Vector3 destination, float time);
};

}  // namespace tavlo
