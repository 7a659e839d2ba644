#pragma once
// The table of item values, filled on the scene object: the scores of pickups (read by position:
// entry 0 a coin, entry 2 a diamond and the fire pickup) and the three shop prices.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace tavlo {

struct Item {
  int id = 0;
  std::string name;
  int score = 0;
  int coin = 0;
};
struct ItemBuyFlower {
  int id = 0;
  int coin = 0;
};
struct ItemBuyMush {
  int id = 0;
  int coin = 0;
};
struct ItemBuyShowHidden {
  int id = 0;
  int coin = 0;
};

class ItemInfo : public ComponentOf<ItemInfo> {
 public:
  std::vector<Item> lstItem;
  ItemBuyFlower itemFlower;
  ItemBuyMush itemMush;
  ItemBuyShowHidden itemShowHidden;

  // The score of entry `index`, or 0 (logged) when the table is shorter.
  int ScoreAt(size_t index) const;
};

}  // namespace tavlo
