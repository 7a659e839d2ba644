#pragma once
// A wheel of four platforms turning 0.5 degrees per physics step while the camera is within 10; the
// platforms stay level, and each one's PlatformMotor carries the hero.
#include "engine/core/Component.h"

namespace tavlo {

class RotateMotor : public ComponentOf<RotateMotor> {
 public:
  float speed = 0;
  bool checkRotTrot = false;
  float z = 0;
  Ref<Transform> motor1, motor2, motor3, motor4;
  Ref<Transform> cam;

  static constexpr float kDegreesPerStep = 0.5f;

  void Start() override;
  void FixedUpdate() override;
  void Rotate();
};

}  // namespace tavlo
