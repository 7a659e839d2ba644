#pragma once
// The front of a sliding shell hurts the hero it reaches (the shield does not protect from it).
#include "engine/core/Component.h"

namespace tavlo {

class Snail : public ComponentOf<Snail> {
 public:
  int lmPlayer = 0;
  void FixedUpdate() override;
};

}  // namespace tavlo
