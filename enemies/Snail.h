#pragma once
// The front of a sliding shell hurts the hero it reaches (the shield does not protect from it).
#include "enemies/Enemy.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tavlo {

class Snail : public ComponentOf<Snail> {
 public:
  int lmPlayer = 0;
  void FixedUpdate() override;

 private:
  Ref<Enemy> enemy_;  // the general enemy on this object, looked up once
};

}  // namespace tavlo
