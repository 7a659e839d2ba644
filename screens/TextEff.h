#pragma once
// A text effect that hides itself: its own animation calls HideText at its end.
#include "engine/core/Component.h"

namespace tavlo {

class TextEff : public ComponentOf<TextEff> {
 public:
  void HideText();
};

}  // namespace tavlo
