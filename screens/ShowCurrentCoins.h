#pragma once
// A balance caption: its own text shows "Coins: " and the balance as a plain number, once, when it
// starts.
#include "engine/core/Component.h"

namespace tavlo {

class ShowCurrentCoins : public ComponentOf<ShowCurrentCoins> {
 public:
  void Start() override;
};

}  // namespace tavlo
