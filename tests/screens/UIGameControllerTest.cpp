// The play screen's HUD on its own: its texts and icons, the notices, the revive offer's refusals,
// and the panels and buttons it builds into a screen.
#include <string>

#include "core/EnemyJSon.h"
#include "core/GameController.h"
#include "core/GameTestUtil.h"
#include "core/QuestLevel.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/LevelComplete.h"
#include "screens/UIGameController.h"

namespace tavlo::test {
namespace {

// The three pointers stay null until Build() has run, so a test that touches the screen calls it
// first. Build() makes a new object tree on each call, and the tests that loop over cases put it
// between their own SetUp() and TearDown().
class UIGameControllerTest : public GameTest {
 protected:
  GameController* gc = nullptr;
  UIGameController* ui = nullptr;
  GameObject* canvas = nullptr;

  // The controller object with the HUD and the screen's bare panels, then the HUD's own build.
  void Build() {
    // Lives until Build() returns, so it spans the creation of the objects, the panel assignments
    // and BuildScreen().
    ActivationBatch batch;
    GameObject* root = GameObject::Create("GameController");
    gc = root->AddComponent<GameController>();
    root->AddComponent<QuestLevel>();
    ui = root->AddComponent<UIGameController>();
    root->AddComponent<GameData>();
    canvas = GameObject::Create("PlayCanvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>()->Stretch();
    // The panels start hidden, so a test that later finds one active knows that the code under
    // test opened it. Stretched rects give the HUD a full-size parent to build into.
    auto panel = [&](const char* name) {
      GameObject* g = GameObject::Create(name, canvas);
      g->AddComponent<RectTransform>()->Stretch();
      g->SetActive(false);
      return g;
    };
    // The panels must be assigned before BuildScreen() below, which fills them with buttons and
    // places its own panels among them.
    gc->gGameGUI = panel("GameGUI");
    gc->panelPause = panel("PanelPause");
    gc->panelGameOver = panel("PanelGameOver");
    gc->panelComplete = panel("PanelComplete");
    gc->gShopPanel = panel("ShopPanel");
    gc->panelLoading = panel("PanelLoading");
    ui->BuildScreen(gc, canvas);
  }
  // Makes a free-standing label for the text fields that a test has to fill in itself.
  static Text* NewText() { return GameObject::Create("text")->AddComponent<Text>(); }
  // A descendant of that name, shown or not.
  static GameObject* Descendant(GameObject* root, const std::string& name) {
    // Depth first: a child is compared before its own subtree is searched, and the first match
    // wins. The root's own name is not compared. The walk goes over transforms, so it also finds
    // buttons inside the hidden panels. Null means no descendant has the name.
    for (Transform* t : root->transform().children()) {
      if (t->gameObject()->name == name) return t->gameObject();
      if (GameObject* g = Descendant(t->gameObject(), name)) return g;
    }
    return nullptr;
  }
};

TEST_F(UIGameControllerTest, BoosterCountsShowInAllThreeTextSets) {
  Build();
  // The flag picks the booster, true for bombs and false for pows. The amount is added to what is
  // there: 3 bombs now and 1 more below make x4.
  GameData::SetPowerItem(3, true);
  GameData::SetPowerItem(2, false);
  ui->txtBomb = NewText();
  ui->txtPow = NewText();
  ui->txtBomb1 = NewText();
  ui->txtPow1 = NewText();
  ui->ShowInfoQuestLevel();
  EXPECT_EQ(ui->txtBomb->text, "x3");
  EXPECT_EQ(ui->txtBomb1->text, "x3");
  EXPECT_EQ(ui->txtPow->text, "x2");
  EXPECT_EQ(ui->txtPow1->text, "x2");
  // The in-game pair shows the bare number, while the other two pairs put an x before it. These
  // two labels come from Build().
  EXPECT_EQ(ui->txtBombInGame->text, "3");
  EXPECT_EQ(ui->txtPowInGame->text, "2");
  // A bomb bought in the shop: the booster texts follow, and the coin texts that are absent are skipped.
  GameData::SetPowerItem(1, true);
  // With both coin labels null, the purchase handler has to get past them and still refresh the
  // booster texts.
  ui->txtShopCoins = nullptr;
  ui->txtCoin = nullptr;
  ui->PanelShopControl_evBuyItem();
  EXPECT_EQ(ui->txtBomb->text, "x4");
  EXPECT_EQ(ui->txtBomb1->text, "x4");
  EXPECT_EQ(ui->txtBombInGame->text, "4");
  EXPECT_EQ(ui->txtPow->text, "x2");
}

TEST_F(UIGameControllerTest, MissionIconsFollowTheTargetNames) {
  Build();
  struct Case {
    const char* first;
    const char* second;
    const char* icon1;
    const char* icon2;
  };
  // Most targets show a frame or icon that carries their own name, but worm is drawn as a beetle.
  // A level without a table entry falls back to the bee on both sides.
  const Case cases[] = {
      {"worm", "coin", "beetle_run1", "ui_coin"},
      {"bird", "vbird", "bird_fly1", "ui_hud_vbird"},
      {"shoot_fire", "diamond", "ui_hud_shoot_fire", "ui_item_diamond"},
      {"turtle", "mummies", "turtle_walk1", "mummies_walk1"},
      {"bat", "fish", "bat_fly1", "fish_1"},
      {nullptr, nullptr, "bee_fly1", "bee_fly1"},  // no entry for the level
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.icon1);
    GameData::dicEnemy.clear();
    // Has to match the key 9 used for the entry below, because the icons are looked up by the
    // current level.
    GameData::level = 9;
    if (c.first) GameData::dicEnemy[9] = EnemyJSon{9, c.first, 4, c.second, 6};
    // The last row has no table entry and still expects 4 and 6, so the two texts come from these
    // totals and not from the table.
    GameData::totalM1 = 4;
    GameData::totalM2 = 6;
    ui->ShowMission();
    EXPECT_EQ(ui->txtMission1->text, "4");
    EXPECT_EQ(ui->txtMission2->text, "6");
    // Stops the test here on a missing icon, since the comparisons below dereference both sprites.
    ASSERT_TRUE(ui->imgM1->sprite);
    ASSERT_TRUE(ui->imgM2->sprite);
    EXPECT_EQ(ui->imgM1->sprite->Name(), c.icon1);
    EXPECT_EQ(ui->imgM2->sprite->Name(), c.icon2);
  }
  // Every target of the shipped mission table has its own icon in the HUD.
  GameData::dicEnemy.clear();
  EnemyJSon::LoadMissionTable(true);
  ASSERT_FALSE(GameData::dicEnemy.empty());
  for (const auto& [level, m] : GameData::dicEnemy) {
    for (const std::string& name : {m.nameM1, m.nameM2}) {
      const Sprite icon = GameData::NameByIMG(name, ui->imgEnemies);
      ASSERT_TRUE(icon) << "level " << level << ": no icon for " << name;
      // An icon passes when its name contains the target's, as turtle_walk1 contains turtle. A
      // fallback such as bee_fly1 for bird fails. Worm is the one exception and is looked for as
      // beetle.
      EXPECT_NE(icon->Name().find(name == "worm" ? "beetle" : name), std::string::npos)
          << "level " << level << ": " << name << " shows " << icon->Name();
    }
  }
}

TEST_F(UIGameControllerTest, AFreshStartTakesTheMissionCountsFromTheTableARevivedOneShowsTheScore) {
  for (bool revived : {false, true}) {
    SCOPED_TRACE(revived);
    // gtest runs SetUp() once per test, so the loop calls it, and TearDown() at the end, to start
    // the second pass from fresh state.
    SetUp();
    // The run state is in place before Build(), so that the components find it when they start.
    GameData::dicEnemy[3] = EnemyJSon{3, "worm", 7, "coin", 20};
    GameData::level = 3;
    GameData::scores = 450;
    // The value 1 differs from the table's 7 and 20, so the totals show afterwards whether the
    // table was read: a fresh run ends with 7 and 20, a revived one keeps 1 and 1.
    GameData::totalM1 = GameData::totalM2 = 1;
    GameData::hasUseRevival = revived;
    Build();
    Frames(1);
    EXPECT_EQ(GameData::totalM1, revived ? 1 : 7);
    EXPECT_EQ(GameData::totalM2, revived ? 1 : 20);
    EXPECT_EQ(ui->txtScore->text, "450");
    EXPECT_FLOAT_EQ(ui->time, ui->timeRevive);
    TearDown();
  }
}

TEST_F(UIGameControllerTest, ScoresShowAsWholeNumbersAndFractionsWithoutTrailingZeros) {
  const std::pair<float, const char*> cases[] = {{0, "0"}, {1234, "1234"}, {12.5f, "12.5"}, {-3, "-3"}};
  for (auto [score, text] : cases) EXPECT_EQ(UIGameController::ScoreText(score), text);
}

TEST_F(UIGameControllerTest, TheScoreFollowsTheRunStateOnceAFrame) {
  Build();
  Frames(1);
  // Nothing tells the HUD about the change. One more frame has to be enough for it to pick up the
  // new score.
  GameData::scores += 600;
  Frames(1);
  EXPECT_EQ(ui->txtScore->text, "600");
}

TEST_F(UIGameControllerTest, NoticesShowOpaqueKeepTheirColourAndFadeAway) {
  Build();
  // Three different colour parts and a low alpha let the check below show that only the alpha is
  // set to 1.
  ui->txtResult->color = {0.2f, 0.4f, 0.6f, 0.1f};
  ui->ShowTextResult("Buy Success");
  Text* t = ui->txtResult.get();
  EXPECT_TRUE(t->gameObject()->activeInHierarchy());
  EXPECT_EQ(t->text, "Buy Success");
  EXPECT_EQ(t->color, (Color{0.2f, 0.4f, 0.6f, 1}));
  // At 60 frames a second this is one second, still fully opaque. The 120 frames after it bring
  // the total to three seconds, by when the notice has to be gone.
  Frames(60);
  EXPECT_FLOAT_EQ(t->color.a, 1) << "it stays a moment";
  Frames(120);
  EXPECT_FALSE(t->gameObject()->activeInHierarchy());
  // Shown again while fading: fully opaque again and it stays its full moment.
  ui->ShowTextResult("Buy Success");
  // The second call comes 100 frames into the first notice. After 60 more frames the first one
  // would be 160 frames old, so full alpha there proves that the second call restarted the timing.
  Frames(100);
  ui->ShowTextResult("Buy Success");
  Frames(60);
  EXPECT_FLOAT_EQ(t->color.a, 1);
}

TEST_F(UIGameControllerTest, TheOfferIsRefusedWhenTheReviveIsUsedOrNoTimeIsLeft) {
  struct Case {
    bool used;
    int timeLeft;
    bool offered;
  };
  // A used revive refuses the offer even with 100 left on the timer. For an unused one the limit
  // lies between 0 and 1: zero and negative times are refused, 1 is enough.
  for (const Case c : {Case{true, 100, false}, Case{false, 0, false}, Case{false, -1, false}, Case{false, 1, true}}) {
    SCOPED_TRACE(::testing::Message() << c.used << " " << c.timeLeft);
    SetUp();
    Build();
    Frames(1);
    // Set after the first frame, because the start-up reads the same flag to tell a revived run
    // from a fresh one.
    GameData::hasUseRevival = c.used;
    gc->realTime = c.timeLeft;
    // Marks the level end as begun, which stops the timer, so the time set above is still the one
    // the offer looks at.
    gc->isShowGameComplete = true;
    ui->ShowPanelRevive();
    EXPECT_EQ(ui->panelRevive->activeSelf(), c.offered);
    EXPECT_EQ(ui->countdownRunning(), c.offered);
    // A refusal goes straight to the interstitial attempt; none here, so the panel opens at once.
    EXPECT_EQ(gc->panelGameOver->activeSelf(), !c.offered);
    TearDown();
  }
}

TEST_F(UIGameControllerTest, TheScreenGetsEveryPanelWithButtonsNamedAfterTheirOperations) {
  Build();
  ASSERT_TRUE(ui->panelRevive);
  EXPECT_FALSE(ui->panelRevive->activeSelf());
  EXPECT_EQ(ui->panelRevive->transform().parent(), &canvas->transform());
  // Some button names occur in several panels, so each name is searched for inside its own panel
  // and not in the whole canvas.
  const std::pair<Ref<GameObject>, std::vector<const char*>> panels[] = {
      {ui->panelRevive, {"Revival", "RevivalBuyCoins", "ClosePanelRevive"}},
      {gc->panelGameOver, {"CallReStartGame", "CallShowMapMenu"}},
      {gc->panelComplete, {"gX2Coin", "gButtonPlay", "CallReStartGame", "CallShowMapMenu"}},
      {gc->panelPause, {"CallReStartGame", "CallShowMapMenu"}},
      {gc->gGameGUI, {"btnPause", "UseMush", "UseBomb"}},
  };
  for (const auto& [panel, buttons] : panels) {
    for (const char* name : buttons) {
      SCOPED_TRACE(std::string(panel->name) + "/" + name);
      GameObject* b = Descendant(panel.get(), name);
      ASSERT_NE(b, nullptr);
      ASSERT_NE(b->GetComponent<Button>(), nullptr);
      // Exactly one listener: with none the button would do nothing, with two a tap would run its
      // operation twice.
      EXPECT_EQ(b->GetComponent<Button>()->onClick.listenerCount(), 1u);
    }
  }
  // The controller's own fields have to point at the built buttons, as it reaches them through
  // these and not by name.
  EXPECT_EQ(gc->gX2Coin->name, "gX2Coin");
  EXPECT_EQ(gc->gButtonPlay->name, "gButtonPlay");
  EXPECT_NE(gc->panelComplete->GetComponent<LevelComplete>(), nullptr);
  EXPECT_EQ(gc->panelComplete->GetComponent<LevelComplete>()->sprStars.size(), 3u);
  EXPECT_FALSE(ui->imgHealthParent->gameObject()->activeSelf());
  EXPECT_EQ(ui->imgHealth->type, Image::Type::Filled);
  for (auto* hl : {ui->imgLeft.get(), ui->imgRight.get(), ui->imgDown.get()}) EXPECT_FALSE(hl->activeSelf());
  // The shop opened from the offer lies over it, and the loading cover over everything.
  EXPECT_GT(gc->gShopPanel->transform().GetSiblingIndex(), ui->panelRevive->transform().GetSiblingIndex());
  EXPECT_GT(gc->panelLoading->transform().GetSiblingIndex(), gc->gShopPanel->transform().GetSiblingIndex());
  EXPECT_GE(ui->imgEnemies.size(), 13u) << "every mission icon is in the sprite library";
}

}  // namespace
}  // namespace tavlo::test
