/*
 * Turns a store product id into bombs, powers and coins. Find looks the id up in a fixed table,
 * and consumePurchaseSucceededEvent adds the contents to GameData, logs the purchase and then
 * raises the shop events so open screens redraw.
 */
#include "screens/BuyComboPack.h"

#include "core/GameController.h"
#include "core/GameData.h"
#include "engine/core/Log.h"
#include "screens/PanelShopControl.h"
#include "services/LogEventFireBase.h"

namespace tavlo {

namespace {
// The values follow the field order of Combo: bombs, powers, coins. A new pack needs just a row
// here.
constexpr BuyComboPack::Combo kCombos[] = {
    {GameData::PACK_COMBO1, 3, 3, 0, "Buy Pack Combo1"},
    {GameData::PACK_COMBO2, 10, 10, 2000, "Buy Pack Combo2"},
    {GameData::PACK_COMBO3, 30, 30, 6000, "Buy Pack Combo3"},
};
}  // namespace

const BuyComboPack::Combo* BuyComboPack::Find(const std::string& productId) {
  for (auto& c : kCombos)
    if (productId == c.productId) return &c;
  // A hit points into the constant table, so callers may keep the pointer and must not free it;
  // null means an unknown id.
  return nullptr;
}

void BuyComboPack::consumePurchaseSucceededEvent(const std::string& productId) {
  const Combo* c = Find(productId);
  if (!c) {
    Log::Error("shop: the store reported a combo pack '" + productId + "', which the shop does not sell");
    return;
  }
  // The flag picks the item: true for bombs, false for powers. All credits come before the events
  // below, so listeners read the new totals.
  GameData::SetPowerItem(c->bombs, true);
  GameData::SetPowerItem(c->powers, false);
  // "combo_1" holds 0 coins and skips this call.
  if (c->coins > 0) GameData::SetCoin(c->coins);
  LogEventFireBase::LogBuyEvent(c->purchaseType, 0);
  // The coin and booster texts of whichever screen is open follow at once, as for the other packs.
  PanelShopControl::evBuyCoin.Raise(GameData::GetCoin());
  // Raised just while a GameController exists; the coin events go out either way.
  if (GameController::Instance) PanelShopControl::evBuyItem.Raise();
  PanelShopControl::evBuyCoinMenu.Raise(GameData::GetCoin());
}

// Nothing is credited before a success report, so a failure has nothing to take back.
void BuyComboPack::consumePurchaseFailedEvent(const std::string&, const std::string&) {}

}  // namespace tavlo
