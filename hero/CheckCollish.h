#pragma once
// A test counter of how many physics steps a contact with a block has lasted; nothing reads it.
#include "engine/core/Component.h"

namespace tavlo {

class CheckCollish : public ComponentOf<CheckCollish> {
 public:
  int count = 0;

  void OnCollisionStay2D(const Collision2D& c) override;
  void OnCollisionExit2D(const Collision2D& c) override;
};

}  // namespace tavlo
