/*
 * Stores the click count and logs one or two; DoubleTapInterval separately sets readyForDoubleTap
 * after its wait.
 */
#include "hero/DoubleTapControll.h"

#include "engine/core/Log.h"

namespace tavlo {

void DoubleTapControll::OnPointerClick(int clickCount) {
  tap = clickCount;
  if (tap == 1) Log::Error("Single Tap");
  else if (tap == 2) Log::Error("Double Tap");
}

Coroutine DoubleTapControll::DoubleTapInterval() {
  co_await WaitForSeconds(interval);
  readyForDoubleTap = true;
}

}  // namespace tavlo
