#pragma once
// A level-bound marker of the level template: the left bound, or with `isMax` the right bound.
// Written when the marker wakes, so the bounds are there before the camera follows.
#include "engine/core/Component.h"

namespace tavlo {

class LimitPosX : public ComponentOf<LimitPosX> {
 public:
  bool isMax = false;

  LimitPosX() = default;
  explicit LimitPosX(bool max) : isMax(max) {}

  void Awake() override;
};

}  // namespace tavlo
