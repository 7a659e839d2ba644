#pragma once
// A checkpoint post with a trigger: each time the hero passes it, the run remembers this place, the
// score and the mission counts left, so a revive or a replay can start from here.
#include "engine/core/Component.h"

namespace tavlo {

class CheckPoint : public ComponentOf<CheckPoint> {
 public:
  void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace tavlo
