#pragma once
// The flag of the finish pole: when the level is won it slides up its pole to local y 0.66 in 1 s.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace tavlo {

class Flag : public ComponentOf<Flag> {
 public:
  static constexpr float kTopY = 0.66f;
  static constexpr float kSlideSeconds = 1.f;

  void Start() override;
  void MoveFlag();

 private:
  Coroutine Slide(float fromY);
  CoroutineHandle slide_;
};

}  // namespace tavlo
