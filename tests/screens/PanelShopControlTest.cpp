// The coin shop's items in the three screens that show it, the shield bought before a play, a pack
// the shop does not know, the banner, and closing the shop in play and on the map.
#include <ostream>

#include "core/GameController.h"
#include "core/GameData.h"
#include "core/MainPlayScene.h"
#include "core/QuestLevel.h"
#include "engine/ui/Canvas.h"
#include "screens/ButtonMenuFixture.h"
#include "screens/PanelShopControl.h"
#include "screens/UIGameController.h"

namespace tavlo::test {
namespace {

// The same shop has different side effects in each place, so a purchase is described by its screen
// as well as its item.
enum class Screen { Menu, Map, Play };

// The play screen's controller with its HUD texts, mission popup and the shop panel, running (the
// popup closed by its button).
struct PlayScreen {
  // Plain pointers that own nothing. They stay null in tests that open the menu or the map, so
  // only tests that build the play screen may use them.
  GameController* gc = nullptr;
  UIGameController* hud = nullptr;
  GameObject* popup = nullptr;
};

// The text starts empty, so whatever a test reads later was written by the HUD.
Text* HudText(const std::string& name, GameObject* parent) {
  GameObject* g = GameObject::Create(name, parent);
  g->AddComponent<RectTransform>();
  return g->AddComponent<Text>("", 20);
}

// Wires up by hand only what the shop needs from the play screen. The mission popup is still open
// and time stopped on return; a caller that wants a running game closes the popup through
// QuestLevel.
PlayScreen MakePlayScreen() {
  PlayScreen p;
  {
    // The batch ends with its scope, before the first frame runs and after all references between
    // the objects are set.
    ActivationBatch batch;
    GameObject* canvas = GameObject::Create("PlayCanvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>()->Stretch();
    GameObject* control = GameObject::Create("GameController");
    p.gc = control->AddComponent<GameController>();
    control->AddComponent<QuestLevel>();
    p.hud = control->AddComponent<UIGameController>();
    GameObject* gui = GameObject::Create("GameGUI", canvas);
    gui->AddComponent<RectTransform>()->Stretch();
    p.gc->gGameGUI = gui;
    p.hud->txtCoin = HudText("hudCoin", gui);
    p.hud->txtBombInGame = HudText("hudBombs", gui);
    p.hud->txtPowInGame = HudText("hudPowers", gui);
    p.popup = GameObject::Create("PopupMission", canvas);
    p.popup->AddComponent<RectTransform>()->Stretch();
    // Starts hidden, so a popup seen afterwards was opened by the start of the play.
    p.popup->SetActive(false);
    p.gc->panelPopupMission = p.popup;
    PanelShopControl* shop = PanelShopControl::Build(canvas, canvas);
    p.gc->gShopPanel = shop->gameObject();
    p.gc->gMapCanvas = canvas;
  }
  for (int i = 0; i < 2; ++i) Engine::Get().RunFrame();
  return p;
}

class ShopTest : public MenuTest {
 protected:
  PlayScreen play;
  // Also creates the kept objects, so callers must not do so themselves. In play the mission popup
  // is closed first, otherwise it would keep the game stopped behind the shop. A failed ASSERT
  // leaves only this helper and the calling test goes on.
  void OpenShopIn(Screen s) {
    KeptObjects();
    if (s == Screen::Menu) {
      Open("mainMenu");
      Tap("CallShowShop");
    } else if (s == Screen::Map) {
      Open("mapMenu");
      Tap("CallShowShop");
    } else {
      play = MakePlayScreen();
      play.gc->GetComponent<QuestLevel>()->ClosePopupMission();
      play.gc->CallShowShop();
    }
    ASSERT_NE(Shop(), nullptr);
    ASSERT_TRUE(Shop()->gameObject()->activeInHierarchy()) << "the shop shows";
  }
  // Text in a hidden label counts as no notice, so an empty result means that the player sees no
  // message.
  std::string Notice() {
    PanelShopControl* s = Shop();
    return s && s->txtResult && s->txtResult->gameObject()->activeSelf() ? s->txtResult->text : "";
  }
};

// The fields from coinsAfter on are the expected state after one tap. The five flags are, in
// order, buyShowHidden, playerHasSheild, hasBuyItem, curHaveMush and curHaveShots.
struct BuyCase {
  const char* name;
  Screen screen;
  const char* item;
  int balance;
  int coinsAfter;
  int bombs, powers;
  bool showHidden, shield, hasBuyItem, curMush, curShots;
  const char* notice;
};
void PrintTo(const BuyCase& c, std::ostream* os) { *os << c.name; }

constexpr const char* kOk = PanelShopControl::kBuySuccess;
constexpr const char* kNo = PanelShopControl::kNotEnoughCoin;

class ShopBuy : public ShopTest, public ::testing::WithParamInterface<BuyCase> {};

// The balance is set before the shop opens, so the shop starts from it and its own coin text can
// be checked after the purchase.
TEST_P(ShopBuy, CoinsBoostersFlagsAndNotice) {
  const BuyCase& c = GetParam();
  SetCoins(c.balance);
  OpenShopIn(c.screen);
  Tap(c.item);
  EXPECT_EQ(Coins(), c.coinsAfter);
  EXPECT_EQ(Bombs(), c.bombs);
  EXPECT_EQ(Powers(), c.powers);
  EXPECT_EQ(GameData::buyShowHidden, c.showHidden);
  EXPECT_EQ(GameData::playerHasSheild, c.shield);
  EXPECT_EQ(GameData::hasBuyItem, c.hasBuyItem);
  EXPECT_EQ(GameData::curHaveMush, c.curMush);
  EXPECT_EQ(GameData::curHaveShots, c.curShots);
  EXPECT_EQ(Notice(), c.notice);
  EXPECT_EQ(Shop()->txtCoinDisplay->text, std::to_string(c.coinsAfter)) << "the shop's balance follows";
}

// Each price is tried at its edge. ShowHidden costs 200 and is sold at exactly 200, leaving 0;
// Shield costs 250, is refused at 250 and leaves 1 at 251. Flower costs 150 and adds a bomb, Mush
// costs 100 and adds a power. In the menu, Flower saves both powers and Mush only the first.
INSTANTIATE_TEST_SUITE_P(
    Table, ShopBuy,
    ::testing::Values(
        BuyCase{"RevealShort", Screen::Menu, "ShowHidden", 199, 199, 0, 0, false, false, false, false, false, kNo},
        BuyCase{"RevealExact", Screen::Map, "ShowHidden", 200, 0, 0, 0, true, false, false, false, false, kOk},
        BuyCase{"RevealInPlay", Screen::Play, "ShowHidden", 500, 300, 0, 0, true, false, false, false, false, kOk},
        // The shield needs more than its price.
        BuyCase{"ShieldAt250", Screen::Menu, "Shield", 250, 250, 0, 0, false, false, false, false, false, kNo},
        BuyCase{"ShieldAt251", Screen::Menu, "Shield", 251, 1, 0, 0, false, true, false, false, false, kOk},
        BuyCase{"ShieldOnTheMap", Screen::Map, "Shield", 251, 1, 0, 0, false, true, false, false, false, kOk},
        BuyCase{"ShieldInPlay", Screen::Play, "Shield", 300, 50, 0, 0, false, true, false, false, false, kOk},
        BuyCase{"FlowerShort", Screen::Play, "Flower", 149, 149, 0, 0, false, false, false, false, false, kNo},
        // Only the main menu's shop also saves the powers for the map's carry-over rule.
        BuyCase{"FlowerInTheMenu", Screen::Menu, "Flower", 150, 0, 1, 0, false, false, true, true, true, kOk},
        BuyCase{"FlowerOnTheMap", Screen::Map, "Flower", 150, 0, 1, 0, false, false, false, false, false, kOk},
        BuyCase{"FlowerInPlay", Screen::Play, "Flower", 150, 0, 1, 0, false, false, false, false, false, kOk},
        BuyCase{"MushShort", Screen::Map, "Mush", 99, 99, 0, 0, false, false, false, false, false, kNo},
        BuyCase{"MushInTheMenu", Screen::Menu, "Mush", 100, 0, 0, 1, false, false, true, true, false, kOk},
        BuyCase{"MushOnTheMap", Screen::Map, "Mush", 120, 20, 0, 1, false, false, false, false, false, kOk},
        BuyCase{"MushInPlay", Screen::Play, "Mush", 100, 0, 0, 1, false, false, false, false, false, kOk}),
    [](const ::testing::TestParamInfo<BuyCase>& i) { return std::string(i.param.name); });

TEST_F(ShopTest, AnItemTheShopDoesNotSellDoesNothing) {
  OpenShopIn(Screen::Menu);
  SetCoins(1000);
  // Called directly with a name the shop has no item for. With 1000 coins in hand, a refusal
  // cannot be mistaken for a lack of money.
  Shop()->BuyItem("Star");
  EXPECT_EQ(Coins(), 1000);
  EXPECT_EQ(Notice(), "");
}

// The balance drops from 1000 to 900 with Mush and to 750 with Flower. No frames are asked for in
// between, so the purchase itself has to refresh the texts.
TEST_F(ShopTest, BuyingInPlayUpdatesTheHudAtOnce) {
  OpenShopIn(Screen::Play);
  SetCoins(1000);
  Tap("Mush");
  EXPECT_EQ(play.hud->txtPowInGame->text, "1");
  EXPECT_EQ(play.hud->txtCoin->text, "900");
  Tap("Flower");
  EXPECT_EQ(play.hud->txtBombInGame->text, "1");
  EXPECT_EQ(play.hud->txtCoin->text, "750");
}

// The map's start normally clears playerHasSheild, so a bought shield needs protection until a
// level starts. Visiting the menu and the map must not use that protection up; choosing a level
// does.
TEST_F(ShopTest, AShieldBoughtInTheMenuReachesTheNextPlay) {
  OpenShopIn(Screen::Menu);
  SetCoins(300);
  Tap("Shield");
  ASSERT_TRUE(GameData::playerHasSheild);
  // The shop hides the menu's buttons, so it has to close before play can be tapped.
  Tap("ClosePanelShop");
  Tap("ButtonPlay");
  Frames(3);
  ASSERT_EQ(SceneManager::GetActiveSceneName(), "mapMenu");
  EXPECT_TRUE(GameData::playerHasSheild) << "the map's start keeps a shield bought for the next play";
  // Going back to the menu and to the map again still keeps it.
  Open("mainMenu");
  Open("mapMenu");
  EXPECT_TRUE(GameData::playerHasSheild);
  Tap("1");
  EXPECT_TRUE(GameData::playerHasSheild) << "the level starts with it";
  // Once a play has had it, the next map start wipes what is left of it.
  Open("mapMenu");
  // The level chosen above counts as the play that had the shield, so this start treats the flag
  // as a leftover.
  EXPECT_FALSE(GameData::playerHasSheild);
}

// Amounts of 300 and -200 must change no coins, raise no result and show no notice. The known pack
// of 1000 then takes the balance from 10 to 1010, which proves that the silence was not a listener
// that failed to work.
TEST_F(ShopTest, APackAmountTheShopDoesNotSellGivesNothingAndSaysNothing) {
  OpenShopIn(Screen::Menu);
  SetCoins(10);
  int results = 0;
  int token = PanelShopControl::evBuyResult.Add([&results](std::string) { ++results; });
  Shop()->BuyComplete(300);
  Shop()->BuyComplete(-200);
  EXPECT_EQ(Coins(), 10);
  EXPECT_EQ(results, 0);
  EXPECT_EQ(Notice(), "");
  Shop()->BuyComplete(1000);
  EXPECT_EQ(Coins(), 1010);
  EXPECT_EQ(results, 1);
  EXPECT_EQ(Notice(), kOk);
  EXPECT_EQ(TextOf("txtCoin"), "1010") << "the menu's coin text";
  // The listener refers to a local counter, and the event is static and outlives the test. Left in
  // place, it would write to a dead variable at the next purchase.
  PanelShopControl::evBuyResult.Remove(token);
}

// Closing the shop restores the banner's earlier state instead of simply showing it. The first
// round starts with it visible, the second with it hidden.
TEST_F(ShopTest, TheBannerComesBackOnlyIfItWasWanted) {
  KeptObjects();
  Open("mainMenu");
  ASSERT_TRUE(net().bannerVisible());
  Tap("CallShowShop");
  EXPECT_FALSE(net().bannerVisible());
  Tap("ClosePanelShop");
  EXPECT_TRUE(net().bannerVisible());
  AdmobAds::instance_->HideBanner();
  Tap("CallShowShop");
  Tap("ClosePanelShop");
  EXPECT_FALSE(net().bannerVisible());
}

// The shop and the mission popup both stop time, so closing one may restart the game only when the
// other is closed too.
TEST_F(ShopTest, ClosingInPlayWithTheMissionPopupOpenKeepsTheGameStopped) {
  KeptObjects();
  play = MakePlayScreen();
  ASSERT_TRUE(play.popup->activeSelf()) << "a fresh start shows the popup";
  ASSERT_EQ(Time::timeScale, 0);
  play.gc->CallShowShop();
  EXPECT_FLOAT_EQ(Shop()->transform().position().z, 120.f);
  Tap("ClosePanelShop");
  EXPECT_EQ(Time::timeScale, 0);
  EXPECT_TRUE(play.popup->activeSelf());
  EXPECT_FALSE(Shop()->gameObject()->activeSelf());

  // Once the popup is closed, closing the shop lets the game run and refreshes the HUD's coins.
  play.gc->GetComponent<QuestLevel>()->ClosePopupMission();
  play.gc->CallShowShop();
  // Changed while the shop is open and without a purchase, so the HUD can learn of the 42 coins
  // only from the closing.
  SetCoins(42);
  Tap("ClosePanelShop");
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_EQ(play.hud->txtCoin->text, "42");
  EXPECT_FALSE(play.popup->activeSelf());
}

// Goes through the real play scene instead of the hand-built one. The level is chosen before the
// scene opens. With 120 coins, Mush leaves 20.
TEST_F(ShopTest, ThePlayScreenSellsThroughTheSameShop) {
  KeptObjects();
  SetCoins(120);
  MainPlayScene::ChooseLevel(1);
  Open("mainPlay");
  GameController* gc = GameController::Instance.get();
  ASSERT_NE(gc, nullptr);
  ASSERT_TRUE(gc->gShopPanel && gc->gShopPanel->GetComponent<PanelShopControl>()) << "the play screen's shop panel";
  // The mission popup holds the game at its start; only after this button is there a running game
  // for the shop to stop and resume.
  Tap("btnStartMission");
  ASSERT_EQ(Time::timeScale, 1);
  // No power booster: the booster button opens the shop, which stops the game.
  gc->UseMush();
  EXPECT_TRUE(Shown("ShopPanel"));
  EXPECT_EQ(Time::timeScale, 0);
  Tap("Mush");
  EXPECT_EQ(Powers(), 1);
  EXPECT_EQ(Coins(), 20);
  EXPECT_FALSE(GameData::hasBuyItem) << "not the main menu's shop";
  Tap("ClosePanelShop");
  EXPECT_FALSE(Shown("ShopPanel"));
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_TRUE(gc->gGameGUI->activeSelf()) << "the HUD is back";
}

}  // namespace
}  // namespace tavlo::test
