#pragma once
// The "GET READY" banner: its animation's end event switches it off.
#include "engine/core/Component.h"

namespace tavlo {

class PrepareStart : public ComponentOf<PrepareStart> {
 public:
  void PrepareEnded();
};

}  // namespace tavlo
