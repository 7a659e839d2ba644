#pragma once
// The combo packs of the shop, credited when the store reports one bought:
//   "combo_1": 3 bombs, 3 powers;  "combo_2": 10, 10 and 2000 coins;  "combo_3": 30, 30 and 6000 coins.
#include <string>

#include "engine/core/Component.h"

namespace tavlo {

class BuyComboPack : public ComponentOf<BuyComboPack> {
 public:
  struct Combo {
    const char* productId;
    int bombs;
    int powers;
    int coins;
    const char* purchaseType;  // analytics
  };
  static const Combo* Find(const std::string& productId);

  // Any other product id is logged and gives nothing.
  void consumePurchaseSucceededEvent(const std::string& productId);
  void consumePurchaseFailedEvent(const std::string& productId, const std::string& reason);
};

}  // namespace tavlo
