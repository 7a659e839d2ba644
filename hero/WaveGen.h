#pragma once
// Ripples the water mesh on the same object: each vertex sways about where it started.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tavlo {

class WaveGen : public ComponentOf<WaveGen> {
 public:
  float scaleX = 0.1f;
  float scaleZ = 0.1f;
  float speed = 10;
  std::vector<Vector3> baseHeight;  // the mesh as it was on the first update

  void Update() override;
  void Move() {}
};

}  // namespace tavlo
