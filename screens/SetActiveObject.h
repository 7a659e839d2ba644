#pragma once
// Measures each frame how far the hero is from its object, and leaves it at that.
#include "engine/core/Component.h"

namespace tavlo {

class SetActiveObject : public ComponentOf<SetActiveObject> {
 public:
  float distance = 0;  // to the hero, last frame
  void Update() override;
};

}  // namespace tavlo
