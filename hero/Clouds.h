#pragma once
// Placed on cloud decorations; they stay where the level puts them.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tavlo {

class Clouds : public ComponentOf<Clouds> {
 public:
  Vector3 vCurPos;
  float speed = 0;
};

}  // namespace tavlo
