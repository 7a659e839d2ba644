#pragma once
// The coin shop: one panel that the main menu, the level map and the play screen each show. It sells
// four items for coins ("ShowHidden", "Shield", "Flower", "Mush"), credits the coin packs and combo
// packs that the store reports as bought (only the store's completion report reaches BuyComplete and
// BuyComboPack, through the pack buttons' BtnIAP), and tells the screens about every change through
// five static events, raised only while someone listens:
//   evBuyCoinMenu(int)  after every item bought and every coin pack   (the main menu's coin text)
//   evCloseShop()       the shop closed                                (the main menu shows its buttons)
//   evBuyCoin(int)      after every coin change made by the shop       (the shop's and the HUD's coin texts)
//   evBuyItem()         a booster bought while a play screen runs      (the HUD's booster texts)
//   evBuyResult(text)   a coin pack credited: "Buy Success"            (the shop's and the HUD's notice)
// Subscribers read the balance themselves; the int is the new balance or the pack's amount.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "services/platform/Signal.h"

namespace tavlo {

class GameObject;
class Text;

class PanelShopControl : public ComponentOf<PanelShopControl> {
 public:
  static inline Signal<int> evBuyCoinMenu;
  static inline Signal<> evCloseShop;
  static inline Signal<int> evBuyCoin;
  static inline Signal<> evBuyItem;
  static inline Signal<std::string> evBuyResult;

  static constexpr const char* kBuySuccess = "Buy Success";
  static constexpr const char* kNotEnoughCoin = "You not enough coin to buy this item";
  static constexpr const char* kDateKey = "DATE_KEY_SHOP";
  static constexpr int kShieldPrice = 250;

  // A shield bought outside a play (menu or map) waits here for the next level started from the
  // map: the map's start wipes the run's shield, and 250 coins must still buy one.
  static inline bool shieldForNextPlay = false;

  Ref<GameObject> gPanelShop;  // the object the shop hides when it closes
  Ref<GameObject> gMapCanvas;  // the canvas shown again when the shop closes
  Ref<Text> txtCoinDisplay;
  Ref<Text> txtResult;
  bool originalShowBanner = false;
  // Price captions of the item buttons, refreshed from the item table when the shop shows.
  std::vector<std::pair<std::string, Ref<Text>>> priceTexts;

  void OnEnable() override;
  void OnDisable() override;

  // The item buttons, with the item's name; other names do nothing.
  void BuyItem(const std::string& item);
  // A coin pack of 200, 1000, 5000 or 10000 the store reported as bought; any other amount is
  // logged and gives nothing.
  void BuyComplete(int coins);
  void ClosePanelShop();
  void ShowTextResult(const std::string& text);
  void BuyInviteFriend();
  void SetDate();
  void BuyFreeCoins();
  void CallShowVideo();
  void BuyUnlockLevel(int level);

  // The price of an item from the item table (the shield's is fixed); -1 when it cannot be sold.
  static int PriceOf(const std::string& item);

  // Makes the shop panel, hidden, under `parent` ("ShopPanel": item buttons named after the items,
  // pack buttons after their product ids, "ClosePanelShop"). Fill puts the same content into an
  // existing panel object (the play screen's), adding the component to it.
  static PanelShopControl* Build(GameObject* parent, GameObject* mapCanvas, const std::string& name = "ShopPanel");
  static PanelShopControl* Fill(GameObject* panel, GameObject* mapCanvas);

 private:
  void ShowResult(const std::string& text);
  void RefreshCoins();
  int coinToken_ = 0;
  int resultToken_ = 0;
};

}  // namespace tavlo
