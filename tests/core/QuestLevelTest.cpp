/*
 * Checks what closing the mission popup costs the player and what state the hero starts in, then
 * the star count and the start banner. Each table row sets the stock and the four toggles on a
 * fresh play screen, calls ClosePopupMission and compares the stock left, the hero's two flags and
 * the running game. The stock and flags live in GameData's static state, so they are read back
 * from there and not from the screen.
 */
#include <gtest/gtest.h>

#include "GameControllerFixture.h"
#include "core/GameData.h"
#include "core/PrepareStart.h"
#include "engine/core/Time.h"

namespace tavlo::test {
namespace {

using State = GameController::GAME_STATE;

// One row: the toggles, the stock before and after, then the expected playerHasMush (big) and
// playerCanShoot (fire).
struct ToggleCase {
  const char* name;
  bool bomb, bomb1, pow, pow1;
  int bombsOwned, powersOwned;
  int bombsAfter, powersAfter;
  bool big, fire;
};

class ClosePopupMission : public GameTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(ClosePopupMission, BombToggleTakesPrecedenceOverPower) {
  const ToggleCase& c = GetParam();
  // The flag picks the stock: true for bombs, false for powers.
  GameData::SetPowerItem(c.bombsOwned, true);
  GameData::SetPowerItem(c.powersOwned, false);
  PlayScreen s = MakePlayScreen();
  // The screen needs this frame to start up; the game must be paused with the popup open before
  // the toggles mean anything.
  Frames(1);
  ASSERT_EQ(s.gc->gameState, State::PAUSE);
  ASSERT_TRUE(s.popup->activeSelf());
  s.tgBomb->SetIsOn(c.bomb);
  s.tgBomb1->SetIsOn(c.bomb1);
  s.tgPow->SetIsOn(c.pow);
  s.tgPow1->SetIsOn(c.pow1);
  s.quest->ClosePopupMission();
  EXPECT_EQ(GameData::GetTotalItem(true), c.bombsAfter);
  EXPECT_EQ(GameData::GetTotalItem(false), c.powersAfter);
  EXPECT_EQ(GameData::playerHasMush, c.big);
  EXPECT_EQ(GameData::playerCanShoot, c.fire);
  EXPECT_TRUE(s.quest->popupMissionCloseByButton);
  EXPECT_FALSE(s.popup->activeSelf());
  EXPECT_TRUE(s.gui->activeSelf());
  EXPECT_EQ(s.gc->gameState, State::RUNNING);
  EXPECT_EQ(Time::timeScale, 1.f);
}

// Either toggle of a kind is enough, and at most one item is spent. A bomb gives big and fire, a
// power only big. With both kinds on and 1 of each owned, the bomb goes (1 to 0) and the power
// stays at 1; with 0 bombs and 3 powers nothing is spent, as the bomb choice does not fall back to
// the power.
INSTANTIATE_TEST_SUITE_P(
    Table, ClosePopupMission,
    ::testing::Values(ToggleCase{"none", false, false, false, false, 2, 2, 2, 2, false, false},
                      ToggleCase{"bomb", true, false, false, false, 2, 2, 1, 2, true, true},
                      ToggleCase{"secondBombToggle", false, true, false, false, 1, 0, 0, 0, true, true},
                      ToggleCase{"power", false, false, true, false, 2, 2, 2, 1, true, false},
                      ToggleCase{"secondPowerToggle", false, false, false, true, 0, 1, 0, 0, true, false},
                      ToggleCase{"bothKindsBombWins", true, false, true, false, 1, 1, 0, 1, true, true},
                      ToggleCase{"bombOnButNoneOwnedIgnoresPower", true, false, true, false, 0, 3, 0, 3, false, false},
                      ToggleCase{"powerOnButNoneOwned", false, false, true, true, 0, 0, 0, 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Zero means a mission is done; a nonzero value costs one star whatever its size, so (4, 0) gives
// 2.
TEST(QuestLevelStars, BothMissionsDoneGiveThreeOneGivesTwoNoneGivesOne) {
  EXPECT_EQ(QuestLevel::StarsEarned(0, 0), 3);
  EXPECT_EQ(QuestLevel::StarsEarned(0, 3), 2);
  EXPECT_EQ(QuestLevel::StarsEarned(4, 0), 2);
  EXPECT_EQ(QuestLevel::StarsEarned(1, 1), 1);
}

// No fixture here, so the test resets the engine before and after to leave no objects behind.
TEST(PrepareStart, AnimationEndSwitchesTheBannerOff) {
  Engine::Get().Reset();
  GameObject* banner = GameObject::Create("PrepareStart");
  banner->AddComponent<PrepareStart>();
  EXPECT_TRUE(banner->SendMessage("PrepareEnded"));
  EXPECT_FALSE(banner->activeSelf());
  Engine::Get().Reset();
}

}  // namespace
}  // namespace tavlo::test
