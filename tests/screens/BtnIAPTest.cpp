// The shop's store buttons with the local store stand-in: every pack credited only through the
// store's completion report, and every failure (cancel, a screen change under the dialog, a second
// purchase, an unknown product) changing nothing.
#include <ostream>

#include "core/GameData.h"
#include "engine/core/Input.h"
#include "screens/BtnIAP.h"
#include "screens/ButtonMenuFixture.h"
#include "screens/PanelShopControl.h"

namespace tavlo::test {
namespace {

// One store product and what confirming it must add: coins, bombs and powers, plus the type logged
// with the purchase event.
struct PackCase {
  const char* product;
  int coins, bombs, powers;
  const char* purchaseType;
  bool notice;  // the shop says "Buy Success" (the coin packs)
};
// GoogleTest finds this by argument lookup and names the product in failure messages instead of
// dumping the struct's bytes.
void PrintTo(const PackCase& c, std::ostream* os) { *os << c.product; }

class StorePack : public MenuTest, public ::testing::WithParamInterface<PackCase> {};

// Goes through the whole event log, so the latest purchase_success wins. Empty means no purchase
// was logged, since MenuTest clears the log before each test.
std::string LastPurchaseType() {
  std::string type;
  for (auto& e : LocalAnalyticsSink::Instance().events())
    if (e.name == "purchase_success") type = e.params.value("type", "");
  return type;
}

TEST_P(StorePack, ConfirmedInTheStoreDialogIsCredited) {
  const PackCase& c = GetParam();
  // A balance other than zero tells adding from overwriting: 200_coin must end at 207, and
  // combo_1, which holds no coins, must leave 7.
  SetCoins(7);
  OpenWithKept("mainMenu");
  Tap("CallShowShop");
  Tap(c.product);
  EXPECT_EQ(Coins(), 7) << "nothing before the store answers";
  ASSERT_EQ(store().pendingProduct(), c.product);
  ASSERT_TRUE(store().dialogShown());
  Tap("StoreConfirm");
  EXPECT_FALSE(store().dialogShown());
  EXPECT_EQ(Coins(), 7 + c.coins);
  EXPECT_EQ(Bombs(), c.bombs);
  EXPECT_EQ(Powers(), c.powers);
  EXPECT_EQ(LastPurchaseType(), c.purchaseType);
  EXPECT_TRUE(Shown("PanelBuySuccess"));
  EXPECT_EQ(TextOf("txtidSuccess"), c.product);
  EXPECT_FALSE(Shown("PanelBuyFail"));
  // A hidden result text counts as empty whatever string it still holds, so the combos pass only
  // when no notice is on screen.
  EXPECT_EQ(Shop()->txtResult->gameObject()->activeSelf() ? Shop()->txtResult->text : "",
            c.notice ? PanelShopControl::kBuySuccess : "");
  // The menu's and the shop's balances follow at once, combos included.
  EXPECT_EQ(TextOf("txtCoin"), GameData::RECoin(7 + c.coins));
  EXPECT_EQ(TextOf("txtCoinDisplay"), GameData::RECoin(7 + c.coins));
  // Confirming again gives nothing more.
  EXPECT_FALSE(store().Confirm());
  EXPECT_EQ(Coins(), 7 + c.coins);
}

// The product ids double as test names, which works because they hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, StorePack,
                         ::testing::Values(PackCase{"200_coin", 200, 0, 0, "Buy 200 Gold", true},
                                           PackCase{"1000_coin", 1000, 0, 0, "Buy 1000 gold", true},
                                           PackCase{"5000_coin", 5000, 0, 0, "Buy 5000 gold", true},
                                           PackCase{"10000_coin", 10000, 0, 0, "Buy 10000 gold", true},
                                           PackCase{"combo_1", 0, 3, 3, "Buy Pack Combo1", false},
                                           PackCase{"combo_2", 2000, 10, 10, "Buy Pack Combo2", false},
                                           PackCase{"combo_3", 6000, 30, 30, "Buy Pack Combo3", false}),
                         [](const ::testing::TestParamInfo<PackCase>& i) { return std::string(i.param.product); });

// Starts each failure on the map screen with the shop open and a known balance of 50 coins, one
// bomb and no powers, so both a loss and a gain would show.
class StoreFailure : public MenuTest {
 protected:
  // The base set-up must run first: it points the preferences at a fresh folder, and the coins and
  // the bomb are saved there.
  void SetUp() override {
    MenuTest::SetUp();
    SetCoins(50);
    GameData::SetPowerItem(1, true);
    OpenWithKept("mapMenu");
    Tap("CallShowShop");
  }
  // Compares with the balance from SetUp, so it only fits before a purchase succeeds in the same
  // test.
  void ExpectNothingChanged() {
    EXPECT_EQ(Coins(), 50);
    EXPECT_EQ(Bombs(), 1);
    EXPECT_EQ(Powers(), 0);
    EXPECT_EQ(LastPurchaseType(), "");
    EXPECT_FALSE(Shown("PanelBuySuccess"));
  }
};

TEST_F(StoreFailure, ACancelledPurchaseChangesNothing) {
  Tap("combo_3");
  Tap("StoreCancel");
  ExpectNothingChanged();
  EXPECT_FALSE(store().dialogShown());
  EXPECT_TRUE(Shown("PanelBuyFail"));
  EXPECT_EQ(TextOf("txtidFail"), "combo_3");
  EXPECT_EQ(store().failedCount(), 1);
  Tap("CloseBuyFail");
  EXPECT_FALSE(Shown("PanelBuyFail"));
}

TEST_F(StoreFailure, LeavingTheScreenUnderTheDialogFailsThePurchase) {
  Tap("10000_coin");
  ASSERT_TRUE(store().dialogShown());
  // The dialog takes every tap, but the back key still leaves the map.
  std::vector<ScriptEvent> script;
  // ParseScript returns an error text, empty when the script is good. The key is set for the next
  // frame because the script goes by absolute frame numbers.
  ASSERT_EQ(Input::ParseScript(std::to_string(Time::frameCount + 1) + " key Escape down\n", script), "");
  Input::SetScript(script);
  Frames(3);
  ASSERT_EQ(SceneManager::GetActiveSceneName(), "mainMenu");
  EXPECT_FALSE(store().dialogShown());
  // The screen change has already ended the purchase, so a late confirmation finds nothing pending
  // and must credit nothing.
  EXPECT_FALSE(store().Confirm()) << "nothing left to confirm";
  ExpectNothingChanged();
  EXPECT_EQ(store().failedCount(), 1);
}

TEST_F(StoreFailure, ASecondPurchaseWhileOneIsOpenFailsAndTheFirstGoesOn) {
  Tap("200_coin");
  GameObject* other = Find("1000_coin");
  ASSERT_NE(other, nullptr);
  EXPECT_FALSE(UISystem::Tap("1000_coin")) << "the dialog covers the shop";
  // Calls the button's component directly, since the dialog swallows taps; this way the second
  // request reaches the store itself and its refusal while one is pending gets tested.
  other->GetComponent<BtnIAP>()->Purchase();
  EXPECT_EQ(store().failedCount(), 1);
  // The one failure counted belongs to the second request; the first stays pending and can still
  // be confirmed, giving 50 + 200 = 250.
  EXPECT_EQ(store().pendingProduct(), "200_coin");
  ExpectNothingChanged();
  Tap("StoreConfirm");
  EXPECT_EQ(Coins(), 250);
}

TEST_F(StoreFailure, AnUnknownProductFails) {
  // Passes the id of a real button with a product the store doesn't know. The fail panel must then
  // name the product asked for, not the button's own combo_1.
  store().Purchase("combo_xmas", Find("combo_1")->GetInstanceID());
  EXPECT_FALSE(store().dialogShown());
  EXPECT_TRUE(Shown("PanelBuyFail"));
  EXPECT_EQ(TextOf("txtidFail"), "combo_xmas");
  ExpectNothingChanged();
}

TEST_F(StoreFailure, NoButtonOrScriptCanCreditAPack) {
  GameObject* shop = Find("ShopPanel");
  ASSERT_NE(shop, nullptr);
  // SendMessage returns false when no component takes the message, so this holds only as long as
  // nothing on the shop panel answers to these names.
  EXPECT_FALSE(shop->SendMessage("BuyComplete"));
  EXPECT_FALSE(shop->SendMessage("consumePurchaseSucceededEvent"));
  ExpectNothingChanged();
}

// Runs on MenuTest itself, so all balances start at zero. As combo_1 carries no coins, any coin
// here would come from another button taking the report, and a second combo answering would push
// bombs and powers above 3.
TEST_F(MenuTest, ACompletionForAnotherButtonCreditsOnlyThatButtonsPack) {
  OpenWithKept("mainMenu");
  Tap("CallShowShop");
  Tap("combo_1");
  Tap("StoreConfirm");
  EXPECT_EQ(Coins(), 0) << "the coin packs' buttons ignore a combo's report";
  EXPECT_EQ(Bombs(), 3);
  EXPECT_EQ(Powers(), 3);
}

}  // namespace
}  // namespace tavlo::test
