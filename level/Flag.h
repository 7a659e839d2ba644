#pragma once
// The flag of the finish pole: when the level is won it slides up its pole to local y 0.66 in 1 s.
#include <vector>

#include "engine/core/Component.h"

namespace tavlo {

class Flag : public ComponentOf<Flag> {
 public:
  static constexpr float kTopY = 0.66f;
  static constexpr float kSlideSeconds = 1.f;
  static constexpr float kStartY = -5.15f;  // low on the pole, where the flag waits

  // The level templates "Prefabs/Level/FinishPole" and "Prefabs/Level/Castle" are made here.
  // The pole's segments from the bottom up, each named with its points.
  static const std::vector<int>& PoleSegmentPoints();
  static constexpr int kCastleLayer = 17;         // the castle and finish area
  static constexpr float kPoleWidth = 0.25f;      // the solid post
  static constexpr float kPoleReachWidth = 1.2f;  // the trigger the hero's pole cast finds
  // The top of the ball over the last segment (its picture's upper 7 of 16 rows are empty).
  static constexpr float kBallTop = 9.f / 16;
  // The post's height above the ground: the segments and the ball on top.
  static float PoleHeight();

  void Start() override;
  void MoveFlag();
};

}  // namespace tavlo
