#pragma once
// The coin shop. So far only its static events, which the play screen subscribes to while it lives.
#include <string>

#include "engine/core/Component.h"
#include "services/platform/Signal.h"

namespace tavlo {

class PanelShopControl : public ComponentOf<PanelShopControl> {
 public:
  static inline Signal<int> evBuyCoin;
  static inline Signal<> evBuyItem;
  static inline Signal<std::string> evBuyResult;
};

}  // namespace tavlo
