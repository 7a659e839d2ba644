#pragma once
// The flag of the finish pole: when the level is won it slides up its pole to local y 0.66 in 1 s.
#include <vector>

#include "engine/core/Component.h"

namespace tavlo {

class Flag : public ComponentOf<Flag> {
 public:
  static constexpr float kTopY = 0.66f;
  static constexpr float kSlideSeconds = 1.f;
  static constexpr float kStartY = -6.5f;        // below the pole top, where the flag waits

  // The level templates "Prefabs/Level/FinishPole" and "Prefabs/Level/Castle" are made here.
  // The pole's segments from the bottom up, each named with its points.
  static const std::vector<int>& PoleSegmentPoints();
  static constexpr int kCastleLayer = 17;         // the castle and finish area
  static constexpr float kPoleWidth = 0.25f;      // the solid post
  static constexpr float kPoleReachWidth = 1.2f;  // the trigger the hero's pole cast finds

  void Start() override;
  void MoveFlag();
};

}  // namespace tavlo
