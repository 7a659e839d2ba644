#pragma once
// A splash or notice picture that goes away by itself 1.8 s (game time) after its object starts.
#include "engine/core/Component.h"

namespace tavlo {

class FadeImage : public ComponentOf<FadeImage> {
 public:
  static constexpr float kSeconds = 1.8f;
  void Start() override;

 private:
  Coroutine HideLater();
};

}  // namespace tavlo
