#pragma once
// A block that shuttles to `distance` above or below its rest and back, resting 2 s between trips.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tavlo {

class Box : public ComponentOf<Box> {
 public:
  enum class Direction { UP = 0, DOWN = 1 };

  Direction dir = Direction::UP;
  float distance = 2;  // map setting "distance"
  float speed = 2;     // map setting "speed"
  Vector3 vCurPos;
  Vector3 vDesPos;
  bool isDes1 = true;
  bool isDes2 = true;
  float time2Change = 0;
  float time2Change1 = 0;

  static constexpr float kRest = 2;

  void Start() override;
  void Update() override;
};

}  // namespace tavlo
