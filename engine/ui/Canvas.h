#pragma once
// The root of a UI tree, laid out on the 1280x720 reference image (which the window scales,
// letterboxed). Canvases draw over the world, lower `sortingOrder` first.
#include "engine/core/Component.h"

namespace tavlo {

class Canvas : public ComponentOf<Canvas> {
 public:
  Canvas();
  Canvas(const Canvas& o);
  ~Canvas() override;

  int sortingOrder = 0;
  uint64_t sequence() const { return sequence_; }

 private:
  uint64_t sequence_;
};

}  // namespace tavlo
