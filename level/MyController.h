#pragma once
// A body that turns by speed x the physics step length once per logic frame while isStart is set.
#include "engine/core/Component.h"

namespace tavlo {

class Rigidbody2D;

class MyController : public ComponentOf<MyController> {
 public:
  bool isStart = true;  // map setting "isStart"
  float speed = 60;     // degrees, map setting "speed"
  Ref<Rigidbody2D> rb2D;

  void Start() override;
  void LateUpdate() override;
};

}  // namespace tavlo
