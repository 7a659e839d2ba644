#pragma once
// A trigger on a child of a general enemy: walkers that meet turn away from each other, and a
// sliding shell knocks off whatever it meets.
#include "engine/core/Component.h"

namespace tavlo {

class Head : public ComponentOf<Head> {
 public:
  void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace tavlo
