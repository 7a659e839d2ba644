#pragma once
// The egg a bird drops: it falls, breaks on the ground and hurts the hero it lands on.
#include "engine/core/Component.h"

namespace tavlo {

class BirdEgg : public ComponentOf<BirdEgg> {
 public:
  float lifeTime = 6;
  void Start() override;
  void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace tavlo
