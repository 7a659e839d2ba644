#pragma once
// The flag of the finish pole: when the level is won it slides up its pole to local y 0.66 in 1 s.
#include "engine/core/Component.h"

namespace tavlo {

class Flag : public ComponentOf<Flag> {
 public:
  static constexpr float kTopY = 0.66f;
  static constexpr float kSlideSeconds = 1.f;

  void Start() override;
  void Update() override {}
  void MoveFlag();
};

}  // namespace tavlo
