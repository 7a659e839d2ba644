// The play screen's popup boosters, settings panel, shop buttons and "GET READY" banner, played by
// taps on level 1 as a player reaches them.
#include "LevelEndFixture.h"
#include "core/SoundBase.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"

namespace tavlo::test {
namespace {

class PlayPanels : public LevelEndPlay {
 protected:
  // Level n loaded by the frame, as a level map tap loads it, so the screen gets its camera, its
  // scenery and its shop; `running` closes the mission popup with its button.
  void Open(int n = 1, bool running = true) {
    MainPlayScene::ChooseLevel(n);
    ASSERT_TRUE(SceneManager::LoadScene("mainPlay"));
    Frames(3);
    ASSERT_TRUE(GameController::Instance);
    if (running) {
      Tap("btnStartMission");
      Frames(1);
      ASSERT_EQ(gc()->gameState, GameController::GAME_STATE::RUNNING);
    }
  }
  static bool ShownNamed(const std::string& name) {
    GameObject* g = GameObject::Find(name);
    return g && g->activeInHierarchy();
  }
  static void PointerAt(float x, float y, bool down) {
    // Canvas pixels (y up) to the pointer's (y down).
    Input::SetScript(
        {ScriptEvent{Time::frameCount + 1, ScriptEvent::Kind::Pointer, KeyCode::None, down, "", {x, 720 - y}, 1}});
    Frames(1);
  }
};

// The popup's choices: a bomb chosen (either variant) spends one and starts him with the fire
// power; a power chosen spends one and makes him big; the bomb decides when both are on.
struct BoosterCase {
  const char* name;
  int timesDied;  // 3 shows the offer variant
  std::vector<const char*> taps;
  int bombs, powers;  // owned before
  int bombsLeft, powersLeft;
  bool big, fire;
};

class PopupBoosters : public PlayPanels, public ::testing::WithParamInterface<BoosterCase> {};

TEST_P(PopupBoosters, TappedChoicesAreSpentWhenTheLevelStarts) {
  const BoosterCase& c = GetParam();
  GameData::SetPowerItem(c.bombs, true);
  GameData::SetPowerItem(c.powers, false);
  GameData::totalTimesDie = c.timesDied;
  Open(1, false);
  const bool offer = c.timesDied >= 3;
  EXPECT_EQ(ShownNamed("gHaveSaleOff"), offer);
  EXPECT_EQ(ShownNamed("gMissionOnly"), !offer);
  // The counts on the choices, as "x" and the number.
  EXPECT_EQ(ui()->txtBomb->text, "x" + std::to_string(c.bombs));
  EXPECT_EQ(ui()->txtPow1->text, "x" + std::to_string(c.powers));
  for (const char* t : c.taps) Tap(t);
  Tap("btnStartMission");
  Frames(5);
  EXPECT_EQ(gc()->gameState, GameController::GAME_STATE::RUNNING);
  EXPECT_EQ(GameData::GetTotalItem(true), c.bombsLeft);
  EXPECT_EQ(GameData::GetTotalItem(false), c.powersLeft);
  EXPECT_EQ(GameData::playerHasMush, c.big);
  EXPECT_EQ(GameData::playerCanShoot, c.fire);
  EXPECT_EQ(ui()->txtBombInGame->text, std::to_string(c.bombsLeft)) << "the HUD's count after the start";
}

INSTANTIATE_TEST_SUITE_P(Table, PopupBoosters,
                         ::testing::Values(BoosterCase{"bomb", 0, {"tgBomb"}, 2, 0, 1, 0, true, true},
                                           BoosterCase{"power", 0, {"tgPow"}, 0, 3, 0, 2, true, false},
                                           BoosterCase{"both", 0, {"tgPow", "tgBomb"}, 1, 1, 0, 1, true, true},
                                           BoosterCase{"none", 0, {}, 1, 1, 1, 1, false, false},
                                           BoosterCase{"offerBomb", 3, {"tgBomb1"}, 1, 0, 0, 0, true, true},
                                           BoosterCase{"offerPower", 3, {"tgPow1"}, 0, 1, 0, 0, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayPanels, AChoiceWithNoBoosterOwnedOpensTheShopAndSwitchesItselfOff) {
  Open(1, false);
  Tap("tgPow");
  auto* pow = gc()->tgPow.get();
  EXPECT_FALSE(pow->isOn());
  EXPECT_TRUE(Shown(gc()->gShopPanel)) << "the shop, to buy one";
  Tap("ClosePanelShop");
  EXPECT_TRUE(Shown(gc()->panelPopupMission)) << "back to the popup";
  EXPECT_EQ(Time::timeScale, 0);
}

TEST_F(PlayPanels, TheOfferVariantShowsOnceAfterThreeGamesOver) {
  GameData::totalTimesDie = 3;
  Open(1, false);
  EXPECT_TRUE(ShownNamed("gHaveSaleOff"));
  EXPECT_EQ(GameData::totalTimesDie, 0) << "the count starts again";
  // The popup shows the two missions with their icons and quantities.
  auto* popup = gc()->panelPopupMission.get();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(ShownNamed("imgM1"));
  EXPECT_TRUE(ShownNamed("imgM2"));
  EXPECT_EQ(GameObject::Find("txtCoinMission")->GetComponent<Text>()->text, "x10");
  EXPECT_EQ(GameObject::Find("txtEnemyMission")->GetComponent<Text>()->text, "x3");
}

TEST_F(PlayPanels, TheSettingsButtonOpensTheVolumesAndSwitchesAndOkSavesThem) {
  Open(1);
  Tap("CallShowSetting");
  ASSERT_TRUE(Shown(gc()->panelSetting));
  // Drag the music slider to its left end, the effects slider to its right end.
  for (auto [slider, x] : {std::pair<Slider*, float>{gc()->slSound.get(), 0.f}, {gc()->slMusic.get(), 1.f}}) {
    const UIRect r = UISystem::RectOf(slider->gameObject());
    PointerAt(r.x + x * r.width, r.y + r.height * 0.5f, true);
    PointerAt(r.x + x * r.width, r.y + r.height * 0.5f, false);
  }
  Tap("OffSound");
  Tap("OffEffect");
  EXPECT_EQ(SoundBase::GetSound(), 1) << "music switched off";
  EXPECT_EQ(SoundBase::GetEffect(), 1) << "effects switched off";
  EXPECT_TRUE(ShownNamed("OnSound")) << "its partner turns it back on";
  Tap("CloseSetting");
  EXPECT_FALSE(Shown(gc()->panelSetting));
  EXPECT_FLOAT_EQ(GameData::GetSound(true), 0) << "the music volume stored";
  EXPECT_FLOAT_EQ(GameData::GetSound(false), 1) << "the effects volume stored";
}

TEST_F(PlayPanels, TheShopButtonsOpenTheShopOverThePlay) {
  Open(1);
  for (const char* button : {"CallShowShop", "AddMoreCoin"}) {
    SCOPED_TRACE(button);
    Tap(button);
    EXPECT_TRUE(Shown(gc()->gShopPanel));
    EXPECT_EQ(Time::timeScale, 0);
    Tap("ClosePanelShop");
    EXPECT_FALSE(Shown(gc()->gShopPanel));
    EXPECT_EQ(Time::timeScale, 1);
  }
}

TEST_F(PlayPanels, GetReadyPopsUpWhenPlayBeginsAndItsAnimationEndsIt) {
  Open(1, false);
  GameObject* banner = gc()->gPrepareStart.get();
  ASSERT_TRUE(Shown(banner)) << "waiting behind the popup";
  EXPECT_EQ(GameObject::Find("txtPrepare")->GetComponent<Text>()->text, "GET READY! \nLevel 1");
  Seconds(1);
  EXPECT_LT(banner->transform().localScale().y, 0.01f) << "the popup stops its animation";
  Tap("btnStartMission");
  Seconds(1);
  EXPECT_TRUE(Shown(banner));
  EXPECT_FLOAT_EQ(banner->transform().localScale().y, 1) << "popped up";
  gc()->OnApplicationPause(true);
  EXPECT_NE(gc()->gameState, GameController::GAME_STATE::PAUSE) << "no background pause while it shows";
  Seconds(1.2);
  EXPECT_FALSE(Shown(banner)) << "its animation's end switched it off";
  gc()->OnApplicationPause(true);
  EXPECT_EQ(gc()->gameState, GameController::GAME_STATE::PAUSE);
}

TEST_F(PlayPanels, ATapEndsGetReadyEarly) {
  Open(1);
  Seconds(0.5);
  ASSERT_TRUE(Shown(gc()->gPrepareStart));
  Tap("PrepareStart");
  EXPECT_FALSE(Shown(gc()->gPrepareStart));
}

TEST_F(PlayPanels, TheHurryUpPulsesTheTimeCaption) {
  Open(1);
  auto* anim = ui()->txtTimeDisplay->gameObject()->GetComponent<Animator>();
  ASSERT_NE(anim, nullptr);
  EXPECT_NE(anim->currentStateName(), "TextTimeScale");
  gc()->totalTime = 50.2f;
  RunUntil([] { return gc()->realTime == 50; });
  Frames(1);
  EXPECT_EQ(anim->currentStateName(), "TextTimeScale");
  EXPECT_TRUE(Shown(ui()->txtHurryUp->gameObject()));
  Seconds(0.15);
  EXPECT_GT(ui()->txtTimeDisplay->transform().localScale().y, 1.01f) << "the caption grows";
}

}  // namespace
}  // namespace tavlo::test
