// A direction key that is down when the hero's controls come back acts as held: pressed during the
// pipe warp out of level 2's secret area, or during level 1's revive offer, it runs the hero as soon
// as he can move again.
#include "SecretPlayFixture.h"

namespace tavlo::test {
namespace {

class HeldKeys : public SecretPlay {};

TEST_F(HeldKeys, RightPressedDuringThePipeExitRunsHimWhenHeComesOut) {
  constexpr float kEnterPipe = 77, kSpawnPipe = 117, kExitPipe = 213, kPipeTop = 4;
  OpenLevel(2);
  StandAt(kEnterPipe - 0.02f, kPipeTop + 0.5f);
  KeysFromNow({{0, "key Down down"}, {5, "key Down up"}});
  Seconds(2);
  ASSERT_TRUE(GameData::inSecretMap);
  StandAt(kExitPipe - 0.02f, kPipeTop + 0.5f);
  ASSERT_TRUE(warp()->isExitMap);
  // Down to go, then Right pressed while he is in the pipe (the controls are hidden) and kept down.
  KeysFromNow({{0, "key Down down"}, {5, "key Down up"}, {30, "key Right down"}});
  Seconds(1);
  ASSERT_TRUE(warp()->check) << "the warp is under way";
  EXPECT_FALSE(Shown(gc()->gGameGUI));
  ASSERT_TRUE(RunUntil([] { return !warp()->check; }, 60 * 5));
  ASSERT_NEAR(Pos().x, kSpawnPipe, 0.05f) << "out of the spawn pipe";
  Seconds(1);
  EXPECT_GT(Pos().x, kSpawnPipe + 1.5f) << "Right is held: he runs";
}

TEST_F(HeldKeys, RightPressedDuringTheReviveOfferRunsTheRevivedHero) {
  constexpr float kBehind = 30.5f;  // level 1's revive marker behind x 55
  PlayerPrefs::SetInt(GameData::KEY_COINS, 620);
  Open();
  Seconds(1);
  DieAt(55);
  Seconds(1.2);
  ASSERT_TRUE(Shown(ui()->panelRevive));
  KeysFromNow({{0, "key Right down"}});
  Frames(5);
  const int loads = SceneManager::sceneLoadCount();
  // The tap comes through the pointer, so the script keeps the key down.
  Input::SetScript(
      {ScriptEvent{Time::frameCount + 1, ScriptEvent::Kind::Tap, KeyCode::None, false, "RevivalBuyCoins", {}, 1}});
  Frames(1);
  ASSERT_TRUE(WaitForLoad(loads));
  ASSERT_TRUE(gc());
  ASSERT_EQ(gc()->gameState, GameController::GAME_STATE::RUNNING);
  ASSERT_NEAR(hero()->transform().position().x, kBehind, 0.05f);
  ASSERT_TRUE(Input::GetKey(KeyCode::RightArrow));
  Seconds(1);
  EXPECT_GT(hero()->transform().position().x, kBehind + 1.5f) << "Right is held: he runs";
}

}  // namespace
}  // namespace tavlo::test
