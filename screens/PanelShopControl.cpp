/*
 * Sells items for coins, credits coin packs and builds the shop panel that offers both. Fill lays
 * out the cards on a given panel and wires their buttons; Build makes a new panel for it, and a
 * scene hook fills the one on the play screen. BuyItem charges the balance and BuyComplete adds a
 * pack to it, and both then raise events, from which an open panel refreshes its coin text. Those
 * subscriptions last from OnEnable to OnDisable. GameData holds the balance and the bought powers,
 * while shieldForNextPlay carries a shield from a shop outside play to the next level.
 */
#include "screens/PanelShopControl.h"

#include <cstdio>

#include "core/BGSounds.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "core/GameDataController.h"
#include "core/ItemInfo.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "screens/BtnIAP.h"
#include "screens/BuyComboPack.h"
#include "screens/MenuWidgets.h"
#include "screens/UIGameController.h"
#include "services/AdmobAds.h"
#include "services/FBLogin.h"
#include "services/LogEventFireBase.h"

namespace tavlo {

namespace {

struct Registrar {
  // Static setup hooks the shop into the engine before a scene is loaded. The reset step clears a
  // static flag that would otherwise outlive the run it was set in.
  Registrar() {
    Engine::Get().AddSystem(FramePhase::Reset, "shop-statics", [] { PanelShopControl::shieldForNextPlay = false; });
    // The play screen gives its controller an empty shop panel: the shop moves into it as the
    // screen opens, so the same shop sells in play too.
    Engine::Get().AddSystem(FramePhase::SceneLoaded, "shop-in-play", [] {
      GameController* gc = GameObject::FindObjectOfType<GameController>(true);
      GameObject* panel = gc ? gc->gShopPanel.get() : nullptr;
      // The component test keeps a panel from being filled twice, which would double its cards and
      // buttons.
      if (panel && !panel->GetComponent<PanelShopControl>()) PanelShopControl::Fill(panel, gc->gMapCanvas.get());
    });
  }
} registrar;

// Doubles as the list of coin packs that may be credited: null means not sold. Its amounts must
// match the coin packs in Fill, or a new pack would be refused by BuyComplete.
const char* PackPurchaseType(int coins) {
  switch (coins) {
    case 200:
      return "Buy 200 Gold";
    case 1000:
      return "Buy 1000 gold";
    case 5000:
      return "Buy 5000 gold";
    case 10000:
      return "Buy 10000 gold";
    default:
      return nullptr;
  }
}

// The presence of a GameController is what tells the play screen from the menu and the map.
bool PlayScreenRuns() { return static_cast<bool>(GameController::Instance); }

AudioSource* MainCameraMusic() {
  Camera* cam = Camera::main();
  return cam ? cam->gameObject()->GetComponent<AudioSource>() : nullptr;
}

}  // namespace

// ---- shown and hidden ----

void PanelShopControl::OnEnable() {
  AdmobAds* ads = AdmobAds::instance_.get();
  // Read before HideBanner, so it records whether a banner was up when the shop opened; OnDisable
  // brings it back only in that case.
  originalShowBanner = ads && ads->isShowBanner;
  if (ads) ads->HideBanner();
  Vector3 p = transform().position();
  // Only the depth changes; x and y stay where the layout put them.
  transform().SetPosition({p.x, p.y, 120});
  Ref<PanelShopControl> self(this);
  // The amount is ignored on purpose: BuyItem raises this event with the new balance, BuyComplete
  // with the pack size. Reading the balance again is right for both.
  coinToken_ = evBuyCoin.Add(
      [self](int) {
        if (self) self->RefreshCoins();
      },
      this);
  resultToken_ = evBuyResult.Add(
      [self](std::string text) {
        if (self) self->ShowTextResult(text);
      },
      this);
  // Coins and prices may have changed while the panel was hidden and not subscribed, so both are
  // read again on each enable.
  RefreshCoins();
  for (auto& [item, text] : priceTexts)
    if (text) text->text = std::to_string(PriceOf(item));
}

// Takes off what OnEnable added, so a hidden shop no longer reacts and the next enable does not
// subscribe a second time.
void PanelShopControl::OnDisable() {
  evBuyCoin.Remove(coinToken_);
  evBuyResult.Remove(resultToken_);
  coinToken_ = resultToken_ = 0;
  if (originalShowBanner)
    if (AdmobAds* ads = AdmobAds::instance_.get()) ads->ShowBanner();
}

void PanelShopControl::RefreshCoins() {
  if (txtCoinDisplay) txtCoinDisplay->text = GameData::RECoin(GameData::GetCoin());
}

// ---- items for coins ----

int PanelShopControl::PriceOf(const std::string& item) {
  // The shield has a fixed price and needs no item table, so it can be priced even when the table
  // is absent. For the others a negative result means no price is known.
  if (item == "Shield") return kShieldPrice;
  ItemInfo* table = GameDataController::Instance ? GameDataController::Instance->item.get() : nullptr;
  if (!table) return -1;
  if (item == "ShowHidden") return table->itemShowHidden.coin;
  if (item == "Flower") return table->itemFlower.coin;
  if (item == "Mush") return table->itemMush.coin;
  return -1;
}

void PanelShopControl::BuyItem(const std::string& item) {
  // Unknown names stop here, so the last branch below can only be "Mush", and a negative price
  // further down means a missing table rather than a wrong name.
  if (item != "ShowHidden" && item != "Shield" && item != "Flower" && item != "Mush") return;
  const int price = PriceOf(item);
  if (price < 0) {
    Log::Error("shop: no item table to price '" + item + "'; nothing sold");
    return;
  }
  // Taken once, before anything is charged; the events below read the balance again to report the
  // amount left.
  const int balance = GameData::GetCoin();
  auto refuse = [this] { ShowResult(kNotEnoughCoin); };

  if (item == "ShowHidden") {
    // A refusal returns before logging a spend, granting or charging, so nothing has to be undone.
    // With a price of 100, a balance of 99 is refused and 100 is enough.
    if (balance < price) return refuse();
    Log::Error("Buy ShowHiddenBlock Item");
    LogEventFireBase::LogSpendVirtualCurrency("show_hidden", price);
    GameData::buyShowHidden = true;
    // SetCoin adds its argument, so the price goes in negative. The charge comes before the events
    // because their listeners read the balance.
    GameData::SetCoin(-price);
    evBuyCoin.Raise(GameData::GetCoin());
    ShowResult(kBuySuccess);
    evBuyCoinMenu.Raise(GameData::GetCoin());
  } else if (item == "Shield") {
    Log::Error("Buy Shield");
    if (balance <= kShieldPrice) return refuse();
    GameData::playerHasSheild = true;
    // MapScroll::Start overwrites playerHasSheild with this flag, so a shield bought outside play
    // would be lost without it. During play the shield is used at once and nothing needs carrying
    // over.
    if (!PlayScreenRuns()) shieldForNextPlay = true;
    GameData::SetCoin(-kShieldPrice);
    evBuyCoin.Raise(GameData::GetCoin());
    evBuyCoinMenu.Raise(GameData::GetCoin());
    ShowResult(kBuySuccess);
  } else if (item == "Flower") {
    Log::Error("Buy Flower");
    if (balance < price) return refuse();
    LogEventFireBase::LogSpendVirtualCurrency("Bomb", price);
    LogEventFireBase::LogBuyEvent("Buy Bomb Item", static_cast<float>(price));
    // The second argument picks the kind of booster: true is the bomb, false the power booster, as
    // in the holiday gift.
    GameData::SetPowerItem(1, true);
    GameData::SetCoin(-price);
    evBuyCoin.Raise(GameData::GetCoin());
    // Only a running play needs to hear at once that the stock of boosters grew.
    if (PlayScreenRuns()) evBuyItem.Raise();
    if (evBuyCoinMenu.HasSubscribers()) {  // opened from the main menu
      evBuyCoinMenu.Raise(GameData::GetCoin());
      // hasBuyItem makes MapScroll::CarryOverPowers copy the saved powers for whatever level is
      // started next. A bomb booster saves both powers, a power booster only curHaveMush.
      GameData::hasBuyItem = true;
      GameData::curHaveShots = true;
      GameData::curHaveMush = true;
    }
    ShowResult(kBuySuccess);
  } else {  // "Mush"
    if (balance < price) return refuse();
    LogEventFireBase::LogBuyEvent("Buy Mush Item", static_cast<float>(price));
    LogEventFireBase::LogSpendVirtualCurrency("Mush", price);
    GameData::SetPowerItem(1, false);
    GameData::SetCoin(-price);
    evBuyCoin.Raise(GameData::GetCoin());
    if (PlayScreenRuns()) evBuyItem.Raise();
    if (evBuyCoinMenu.HasSubscribers()) {
      evBuyCoinMenu.Raise(GameData::GetCoin());
      GameData::hasBuyItem = true;
      GameData::curHaveMush = true;
    }
    ShowResult(kBuySuccess);
  }
}

// During play the same text also goes to the HUD, so the result can be seen there as well as in
// the shop.
void PanelShopControl::ShowResult(const std::string& text) {
  ShowTextResult(text);
  if (PlayScreenRuns())
    if (UIGameController* hud = UIGameController::instance.get()) hud->ShowTextResult(text);
}

void PanelShopControl::ShowTextResult(const std::string& text) {
  if (!txtResult) return;
  txtResult->text = text;
  txtResult->gameObject()->SetActive(true);
  // Full opacity is set each time, so a text whose alpha was lowered after an earlier message is
  // readable again.
  txtResult->color.a = 1;
}

// ---- packs ----

void PanelShopControl::BuyComplete(int coins) {
  // The amount is checked before anything is credited. Combo packs carry 0 coins in the pack
  // table, so they would be refused here.
  const char* type = PackPurchaseType(coins);
  if (!type) {
    // Nothing was credited, so nothing may say so.
    Log::Error(Log::Cat("shop: the store reported a coin pack of ", coins, ", which the shop does not sell"));
    return;
  }
  // Credited first, because the coin listeners read the stored balance; raised earlier, they would
  // show the old one.
  GameData::SetCoin(coins);
  evBuyCoin.Raise(coins);
  LogEventFireBase::LogBuyEvent(type, static_cast<float>(coins));
  evBuyCoinMenu.Raise(coins);
  // Reaches the text line of a shop that is enabled at that moment; a hidden one has no
  // subscription.
  evBuyResult.Raise(kBuySuccess);
}

// ---- closing ----

void PanelShopControl::ClosePanelShop() {
  if (GameController* gc = GameController::Instance.get()) {
    // If the mission popup lies under the shop, time scale, HUD coins and music volume are left
    // alone, since the play has not resumed yet.
    const bool popupShows = gc->panelPopupMission && gc->panelPopupMission->activeInHierarchy();
    if (!popupShows) {
      Time::timeScale = 1;
      if (UIGameController* hud = UIGameController::instance.get()) hud->ShowCoins();
      if (BGSounds* bg = BGSounds::Instance.get(); bg && bg->audioSource)
        bg->audioSource->SetVolume(GameData::volumeSound);
    }
    if (gPanelShop) gPanelShop->SetActive(false);
    if (gMapCanvas) gMapCanvas->SetActive(true);
    // The controller puts back what it hid for the shop: the HUD or the mission popup, and the
    // revive countdown.
    gc->CloseShopPanel();
  } else if (SceneManager::GetActiveSceneName() == "mapMenu") {
    Time::timeScale = 1;
    // CallShowShop on the map set this volume to 0; here it returns to the player's setting.
    if (AudioSource* music = MainCameraMusic()) music->SetVolume(GameData::volumeSound);
    if (gPanelShop) gPanelShop->SetActive(false);
    if (gMapCanvas) gMapCanvas->SetActive(true);
  }
  // Raised on each path, also in scenes where neither branch applies, so whoever opened the shop
  // there can hide it.
  evCloseShop.Raise();
}

// ---- buttons that grant nothing ----

void PanelShopControl::BuyInviteFriend() {
  Log::Error("Call Invite Friend");
  FBLogin::CallFBInviteFriend();
}

void PanelShopControl::SetDate() {
  DateTime t = Clock::Now();
  char text[32];
  // Month comes first and fields are padded with zeros, as in 03/09/2024 07:05:00. That is 19
  // characters, which fits the buffer with its end mark.
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", t.month, t.day, t.year, t.hour, t.minute, t.second);
  PlayerPrefs::SetString(kDateKey, text);
  PlayerPrefs::Save();
}

void PanelShopControl::BuyFreeCoins() { (void)PlayerPrefs::GetString(kDateKey); }
void PanelShopControl::CallShowVideo() {}
void PanelShopControl::BuyUnlockLevel(int) {}

// ---- the panel ----

PanelShopControl* PanelShopControl::Build(GameObject* parent, GameObject* mapCanvas, const std::string& name) {
  GameObject* panel = GameObject::Create(name, parent);
  panel->AddComponent<RectTransform>()->Stretch();
  PanelShopControl* shop = Fill(panel, mapCanvas);
  // The new panel starts hidden; the caller switches it on when the shop is wanted.
  panel->SetActive(false);
  return shop;
}

PanelShopControl* PanelShopControl::Fill(GameObject* panel, GameObject* mapCanvas) {
  using namespace widgets;
  // The given panel may already have some of these parts, as on the play screen, so only absent
  // ones are added.
  if (!panel->GetComponent<RectTransform>()) panel->AddComponent<RectTransform>()->Stretch();
  if (!panel->GetComponent<Panel>()) panel->AddComponent<Panel>();
  if (!panel->GetComponent<Image>()) panel->AddComponent<Image>("ui_shade");
  auto* shop = panel->AddComponent<PanelShopControl>();
  auto* combos = panel->AddComponent<BuyComboPack>();
  // By default closing hides this panel itself. A caller may replace the reference, as the map
  // does with its whole shop canvas.
  shop->gPanelShop = panel;
  shop->gMapCanvas = mapCanvas;
  // Button handlers capture this Ref and test it, so a click does not rely on a bare pointer to
  // the shop.
  Ref<PanelShopControl> self(shop);

  GameObject* card = Picture("ShopCard", panel, "shop_panel", {0, 0}, {1180, 660}, true);
  Label("ShopTitle", card, "SHOP", {0, 285}, {400, 70}, 48, ColorFromHex(0xf6c744))->bold = true;
  Picture("ShopCoinIcon", card, "ui_coin", {-520, 285}, {48, 48});
  shop->txtCoinDisplay = Label("txtCoinDisplay", card, "0", {-420, 285}, {160, 60}, 34);
  GameObject* close = ButtonBox("ClosePanelShop", card, "ui_button_red", {540, 285}, {72, 72}, "", [self] {
    if (self) self->ClosePanelShop();
  });
  Picture("ClosePanelShopIcon", close, "ui_close", {0, 0}, {48, 48});

  // The items for coins.
  struct ItemCard {
    const char* item;
    const char* icon;
    const char* title;
  };
  // The first string is the key that PriceOf and BuyItem compare, and also the name of the buy
  // button, so it must stay the same in all three places.
  const ItemCard items[] = {{"ShowHidden", "shop_item_reveal", "Hidden blocks"},
                            {"Shield", "shop_item_shield", "Star shield"},
                            {"Flower", "shop_item_bomb", "Bomb booster"},
                            {"Mush", "shop_item_power", "Power booster"}};
  for (int i = 0; i < 4; ++i) {
    // Four columns, 280 apart: x is -420, -140, 140 and 420.
    const float x = -420.f + 280.f * i;
    GameObject* frame = Picture(std::string("ShopItem") + items[i].item, card, "shop_card", {x, 150}, {250, 190}, true);
    Picture(std::string("Icon") + items[i].item, frame, items[i].icon, {0, 40}, {72, 72});
    Label(std::string("Title") + items[i].item, frame, items[i].title, {0, -15}, {240, 36}, 24);
    // The handler gets its own copy of the key, which outlives this loop and the local table.
    std::string item = items[i].item;
    GameObject* buy = ButtonBox(item, frame, "ui_button_orange", {0, -65}, {180, 56}, "", [self, item] {
      if (self) self->BuyItem(item);
    });
    Picture(item + "Coin", buy, "ui_coin", {-50, 0}, {32, 32});
    // The item key is kept beside its label so that OnEnable can write the current price into it.
    shop->priceTexts.emplace_back(item,
                                  Label(item + "Price", buy, std::to_string(PriceOf(item)), {18, 0}, {110, 50}, 28));
  }

  // The store's panels: the success and failure notices of the pack buttons.
  GameObject* success = ModalPanel("PanelBuySuccess", panel);
  GameObject* successCard = Picture("BuySuccessCard", success, "shop_panel", {0, 0}, {620, 300}, true);
  Label("BuySuccessTitle", successCard, "Purchase complete", {0, 90}, {560, 60}, 36)->bold = true;
  Text* successId = Label("txtidSuccess", successCard, "", {0, 20}, {560, 50}, 28);
  GameObject* successClose = ButtonBox("CloseBuySuccess", successCard, "ui_button", {0, -90}, {200, 70}, "OK", nullptr);
  Ref<GameObject> successRef(success);
  successClose->GetComponent<Button>()->onClick.AddListener([successRef] {
    if (successRef) successRef->SetActive(false);
  });
  success->SetActive(false);

  GameObject* fail = ModalPanel("PanelBuyFail", panel);
  GameObject* failCard = Picture("BuyFailCard", fail, "shop_panel", {0, 0}, {620, 300}, true);
  Label("BuyFailTitle", failCard, "Purchase failed", {0, 90}, {560, 60}, 36)->bold = true;
  Text* failId = Label("txtidFail", failCard, "", {0, 20}, {560, 50}, 28);
  GameObject* failClose = ButtonBox("CloseBuyFail", failCard, "ui_button", {0, -90}, {200, 70}, "OK", nullptr);
  Ref<GameObject> failRef(fail);
  failClose->GetComponent<Button>()->onClick.AddListener([failRef] {
    if (failRef) failRef->SetActive(false);
  });
  fail->SetActive(false);

  // The packs the store sells: coins, then the combos.
  struct Pack {
    const char* productId;
    int coins;
    const char* icon;
    const char* title;
    const char* price;
  };
  // The coin amounts must be ones PackPurchaseType knows. The combos have 0 here because their
  // contents come through BuyComboPack. The prices are label text only.
  const Pack packs[] = {{GameData::PACK_200, 200, "shop_coins_1", "200", "0.99"},
                        {GameData::PACK_1k, 1000, "shop_coins_2", "1000", "3.99"},
                        {GameData::PACK_5k, 5000, "shop_coins_3", "5000", "14.99"},
                        {GameData::PACK_10k, 10000, "shop_coins_4", "10000", "24.99"},
                        {GameData::PACK_COMBO1, 0, "shop_combo_1", "3 bombs\n3 powers", "1.99"},
                        {GameData::PACK_COMBO2, 0, "shop_combo_2", "10 + 10\n2000 coins", "9.99"},
                        {GameData::PACK_COMBO3, 0, "shop_combo_3", "30 + 30\n6000 coins", "19.99"}};
  for (int i = 0; i < 7; ++i) {
    const bool combo = i >= 4;
    // Coin packs fill four places in the upper row. The combos start again at the left: i = 4
    // gives x = -420 and i = 6 gives 140, which leaves 420 for the invite button.
    const float x = combo ? -420.f + 280.f * (i - 4) : -420.f + 280.f * i;
    const float y = combo ? -200.f : -30.f;
    GameObject* button =
        ButtonBox(packs[i].productId, card, combo ? "ui_button_blue" : "shop_card", {x, y}, {250, 150}, "", nullptr);
    Picture(std::string(packs[i].productId) + "Icon", button, packs[i].icon, {-70, 12}, {72, 72});
    Label(std::string(packs[i].productId) + "Title", button, packs[i].title, {40, combo ? 20.f : 24.f},
          {150, combo ? 64.f : 40.f}, combo ? 22 : 30);
    Label(std::string(packs[i].productId) + "Price", button, packs[i].price, {40, -30}, {160, 40}, 26,
          ColorFromHex(0xfff3b8));
    auto* iap = button->AddComponent<BtnIAP>();
    iap->productId = packs[i].productId;
    iap->coins = packs[i].coins;
    iap->shop = shop;
    // Stays unset for the coin packs, which tells the two kinds of pack apart.
    if (combo) iap->combo = combos;
    iap->panelSuccess = success;
    iap->txtidSuccess = successId;
    iap->panelFail = fail;
    iap->txtidFail = failId;
    // The operation is looked up on the button object itself, because that is where its BtnIAP
    // sits.
    button->GetComponent<Button>()->onClick.AddOperation(button, "Purchase");
  }

  ButtonBox("BuyInviteFriend", card, "ui_button", {420, -200}, {250, 150}, "Invite\nfriends", [self] {
    if (self) self->BuyInviteFriend();
  });

  shop->txtResult = Label("txtResult", card, "", {0, -295}, {900, 44}, 28, ColorFromHex(0xfff3b8));
  shop->txtResult->gameObject()->SetActive(false);
  // The notices sit over the card (drawn later, so above it).
  success->transform().SetAsLastSibling();
  // Moved last of all, so a failure notice also lies above the success notice if both are open.
  fail->transform().SetAsLastSibling();
  return shop;
}

}  // namespace tavlo
