#pragma once
// A double-tap detector kept from the controls' first draft; nothing on screen uses it.
#include "engine/core/Component.h"

namespace tavlo {

class DoubleTapControll : public ComponentOf<DoubleTapControll> {
 public:
  int tap = 0;
  float interval = 0.2f;
  bool readyForDoubleTap = false;

  // A pointer click with the number of clicks in a row.
  void OnPointerClick(int clickCount);
  Coroutine DoubleTapInterval();
};

}  // namespace tavlo
