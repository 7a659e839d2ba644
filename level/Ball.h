#pragma once
// A ball swinging +-80 degrees about its pivot, sin(1.5 t), for the whole play.
#include "engine/core/Component.h"

namespace tavlo {

class Ball : public ComponentOf<Ball> {
 public:
  float angle = 0;
  void Update() override;
};

}  // namespace tavlo
