#pragma once
// A decorative walker: paces in local space between where it starts and x = posX, turning at each end.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tavlo {

class LoadingEnemy : public ComponentOf<LoadingEnemy> {
 public:
  float posX = 0;
  float curPosX = 0;
  Vector3 vCurrentPos;
  std::vector<Vector3> lstPosLeft;
  int indexL = 0;

  static constexpr float kSpeed = 80.f;  // units per second of game time

  void Start() override;
  void Update() override;
};

}  // namespace tavlo
