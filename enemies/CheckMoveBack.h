#pragma once
// A marker kept on some enemy templates; it only holds its last probe.
#include "engine/core/Component.h"
#include "engine/physics/RaycastHit2D.h"

namespace tavlo {

class CheckMoveBack : public ComponentOf<CheckMoveBack> {
 public:
  RaycastHit2D hitDownBack;
};

}  // namespace tavlo
