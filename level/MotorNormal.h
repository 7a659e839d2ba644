#pragma once
// A see-saw: while the hero stands on it (at or above its pivot) it tilts towards +-30 degrees on his
// side and gives his box collider the hero's "stay on the motor" material.
#include "engine/core/Component.h"

namespace tavlo {

class MotorNormal : public ComponentOf<MotorNormal> {
 public:
  bool isStay = false;
  bool isMotor = false;

  static constexpr float kTilt = 30;
  static constexpr float kLerpPerSecond = 6;

  void Start() override { isMotor = true; }
  void Update() override;
  void OnTriggerStay2D(Collider2D* other) override;
  void OnTriggerExit2D(Collider2D* other) override;
};

}  // namespace tavlo
