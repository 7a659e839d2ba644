/*
 * Runs GameController on the bare screen from MakePlayScreen and checks its start-up, timer,
 * pausing, shop overlay, boosters and mission counting. The controller picks its start from flags
 * in GameData, so they are set before the first frame runs. A fresh start stops behind the mission
 * popup with time at 0, and for that reason the tests that need a running level set isCheckPoint.
 * They then call the controller or step frames, and read the result from its state, the panels,
 * the time scale and GameData.
 */
#include <gtest/gtest.h>

#include "GameControllerFixture.h"
#include "core/EnemyJSon.h"
#include "core/GameData.h"
#include "engine/core/Engine.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "services/platform/LocalAnalytics.h"

namespace tavlo::test {
namespace {

using State = GameController::GAME_STATE;

class GameControllerTest : public GameTest {};

// ---- start-up paths ----

struct StartCase {
  const char* name;
  // The two flags can both be set, and a revival then takes precedence over the checkpoint.
  bool revived, checkpoint;
  State state;
  float timeScale;
  bool popupShown;
  // The whole number the timer shows after the first frame, not the value it was set to.
  int timerStart;
  // Whether being big and being able to shoot survive the start; just the plain checkpoint start
  // keeps them.
  bool powersKept;
};

class StartUp : public GameControllerTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartUp, StateTimeScalePopupTimerAndPowers) {
  const StartCase& c = GetParam();
  GameData::level = 3;
  GameData::hasUseRevival = c.revived;
  GameData::isCheckPoint = c.checkpoint;
  // The fraction shows that the shown time is cut, not rounded: one frame takes 123.4 to about
  // 123.37, which reads 123.
  GameData::timeCurrentAfterRevive = 123.4f;
  GameData::vPlayerDie = {40, 3, 0};
  GameData::playerHasMush = true;
  GameData::playerCanShoot = true;
  GameData::canShowPopupMission = true;
  // One used-up list entry is enough to show that a revived start empties the list.
  GameData::lstRevival.push_back({1, 1, 1, false});
  PlayScreen s = MakePlayScreen();
  Frames(1);
  EXPECT_EQ(s.gc->gameState, c.state);
  EXPECT_EQ(Time::timeScale, c.timeScale);
  EXPECT_EQ(s.popup->activeSelf(), c.popupShown);
  EXPECT_EQ(s.gc->realTime, c.timerStart);
  EXPECT_EQ(GameData::playerHasMush, c.powersKept);
  EXPECT_EQ(GameData::playerCanShoot, c.powersKept);
  EXPECT_EQ(GameData::curHaveMush, c.powersKept) << "the copies follow the flags the level starts with";
  EXPECT_FALSE(GameData::isPauseGame);
  if (c.revived) {
    EXPECT_FALSE(GameData::canShowPopupMission);
    EXPECT_TRUE(GameData::lstRevival.empty());
  }
}

// A running start loses about 0.03 units in its first frame, so 360 already reads 359. The fresh
// start is paused and still reads 360. The last row sets both flags and expects the same as a
// revival alone.
INSTANTIATE_TEST_SUITE_P(Paths, StartUp,
                         ::testing::Values(StartCase{"fresh", false, false, State::PAUSE, 0.f, true, 360, false},
                                           StartCase{"checkpoint", false, true, State::RUNNING, 1.f, false, 359, true},
                                           StartCase{"revived", true, false, State::RUNNING, 1.f, false, 123, false},
                                           StartCase{"revivedAtCheckpoint", true, true, State::RUNNING, 1.f, false,
                                                     123, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameControllerTest, RevivedStartPutsTheHeroAtHisRevivePointAndTheCameraAhead) {
  GameData::hasUseRevival = true;
  GameData::timeCurrentAfterRevive = 200;
  GameData::vPlayerDie = {40, 3, 0};
  GameData::playerHasSheild = true;
  PlayScreen s = MakePlayScreen();
  GameObject* hero = GameObject::Create("hero");
  // The shared screen has no hero, so this test supplies one, and does so before the first frame
  // because the start-up path moves him.
  s.gc->gPlayer = &hero->transform();
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>();
  cam->transform().SetPosition({5, 7.5f, -10});
  Frames(1);
  EXPECT_EQ(hero->transform().position(), (Vector3{40, 3, 0}));
  // The camera goes 2 units ahead of the hero in x, from 40 to 42, and keeps its own height and
  // depth.
  EXPECT_EQ(cam->transform().position(), (Vector3{42, 7.5f, -10}));
  // The shield is lost on a revival.
  EXPECT_FALSE(GameData::playerHasSheild);
}

TEST_F(GameControllerTest, PrepareCountsThreeSecondsToRunning) {
  GameData::isCheckPoint = true;
  PlayScreen s = MakePlayScreen();
  Frames(1);
  // The state is set by hand because none of the start-up paths tested above ends in PREPARE.
  s.gc->gameState = State::PREPARE;
  // 2.9 s and then 0.2 s more put the two checks on either side of the 3 s mark.
  Frames(FramesFor(2.9));
  EXPECT_EQ(s.gc->gameState, State::PREPARE);
  Frames(FramesFor(0.2));
  EXPECT_EQ(s.gc->gameState, State::RUNNING);
}

// ---- the timer ----

TEST_F(GameControllerTest, TimerRunsTwoUnitsPerSecondAndRaisesTheTimeOutOnce) {
  GameData::isCheckPoint = true;  // starts running at once
  PlayScreen s = MakePlayScreen();
  Frames(1);
  // One frame has already run, so one fewer here makes exactly 90 s, and 360 - 180 leaves 180
  // units.
  Frames(FramesFor(90) - 1);
  EXPECT_NEAR(s.gc->totalTime, 180.f, 0.05f) << "90 s of game time use 180 units";
  EXPECT_EQ(s.ui->txtTime->text, std::to_string(s.gc->realTime));
  // 95 s are 190 units against the 180 left, so the time runs out about 5 s before the end of this
  // stretch.
  Frames(FramesFor(95));
  EXPECT_EQ(s.gc->realTime, 0);
  EXPECT_TRUE(s.gc->timeOutRaised());
  EXPECT_EQ(s.gc->gameState, State::NORMAL) << "the time-out turned into the failure dialog";
  EXPECT_TRUE(s.gc->isShowGameComplete);
  // Later frames with no time left leave the state alone.
  s.gc->gameState = State::RUNNING;
  Frames(30);
  EXPECT_EQ(s.gc->gameState, State::RUNNING);
}

TEST_F(GameControllerTest, TimerStandsStillWhileTheHudRootIsHiddenOrPaused) {
  GameData::isCheckPoint = true;
  PlayScreen s = MakePlayScreen();
  Frames(1);
  float before = s.gc->totalTime;
  s.gui->SetActive(false);
  // 180 s at two units a second would use up all 360, so a timer that kept running would have
  // raised the time-out by now.
  Frames(FramesFor(180));
  EXPECT_FLOAT_EQ(s.gc->totalTime, before) << "a hidden HUD root stops the timer";
  EXPECT_FALSE(s.gc->timeOutRaised());
  s.gui->SetActive(true);
  s.gc->CallPauseEvent();
  Frames(120);
  EXPECT_FLOAT_EQ(s.gc->totalTime, before) << "pause freezes it";
  s.gc->CallResumeGame();
  // The same 180 s now do run the timer out, which shows that the hidden HUD and the pause were
  // what held it.
  Frames(FramesFor(180));
  EXPECT_EQ(s.gc->realTime, 0);
  EXPECT_TRUE(s.gc->timeOutRaised());
}

TEST_F(GameControllerTest, HurryUpShowsOnTheFramesTheTimeReadsFifty) {
  GameData::isCheckPoint = true;
  PlayScreen s = MakePlayScreen();
  Frames(1);
  // Both values are set so that the exact time and the shown whole number agree from the start.
  s.gc->totalTime = 52.5f;
  s.gc->realTime = 52;
  int firstShown = -1, lastNot = -1;
  // Frames are stepped one at a time because the text has to be compared with the time after each
  // one. 120 frames take 4 units, from 52.5 to 48.5, so the loop passes through 51 and 50 and on
  // to 48.
  for (int f = 0; f < 120; ++f) {
    Engine::Get().RunFrame();
    if (s.hurryUp->activeSelf() && firstShown < 0) firstShown = s.gc->realTime;
    if (!s.hurryUp->activeSelf()) lastNot = s.gc->realTime;
  }
  EXPECT_EQ(firstShown, 50);
  // The last frame without the text reads 51, so once shown it stays on to the end of the loop.
  EXPECT_EQ(lastNot, 51);
}

// ---- pause and resume ----

TEST_F(GameControllerTest, PauseIsRefusedAtGameOverAndWithTheCompletePanel) {
  GameData::isCheckPoint = true;
  PlayScreen s = MakePlayScreen();
  Frames(1);
  s.gc->gameState = State::GAMEOVER;
  s.gc->CallPauseEvent();
  EXPECT_EQ(s.gc->gameState, State::GAMEOVER);
  EXPECT_EQ(Time::timeScale, 1.f);
  EXPECT_FALSE(s.pause->activeSelf());

  // The state goes back to RUNNING, so the open complete panel is the one thing left that can
  // refuse the pause.
  s.gc->gameState = State::RUNNING;
  s.complete->SetActive(true);
  s.gc->CallPauseEvent();
  EXPECT_EQ(s.gc->gameState, State::RUNNING);
  EXPECT_FALSE(s.pause->activeSelf());

  // The same call now succeeds, which ties the two refusals above to their conditions.
  s.complete->SetActive(false);
  s.gc->CallPauseEvent();
  EXPECT_EQ(s.gc->gameState, State::PAUSE);
  EXPECT_EQ(Time::timeScale, 0.f);
  EXPECT_TRUE(s.pause->activeSelf());
  EXPECT_FALSE(s.gui->activeSelf());
  EXPECT_TRUE(GameData::isPauseGame);

  // Resuming sets the shown time from the exact one and cuts the fraction, so 200.7 reads 200.
  s.gc->totalTime = 200.7f;
  // The popup is opened by hand to show that resuming closes it along with the pause panel.
  s.popup->SetActive(true);
  s.gc->CallResumeGame();
  EXPECT_EQ(s.gc->gameState, State::RUNNING);
  EXPECT_EQ(Time::timeScale, 1.f);
  EXPECT_EQ(s.gc->realTime, 200);
  EXPECT_FALSE(s.pause->activeSelf());
  EXPECT_FALSE(s.popup->activeSelf());
  EXPECT_TRUE(s.gui->activeSelf());
}

struct BackgroundCase {
  const char* name;
  int shown;  // which object shows: 0 none, 1 popup, 2 pause, 3 shop, 4 game over, 5 complete, 6 banner
  // Flags on the controller that hold back the pause although no panel is showing.
  bool bossDie, gameComplete;
  bool pauses;
};

class BackgroundPause : public GameControllerTest, public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(BackgroundPause, PausesOnlyWhenNothingElseIsShowing) {
  const BackgroundCase& c = GetParam();
  GameData::isCheckPoint = true;
  PlayScreen s = MakePlayScreen();
  Frames(1);
  // The order must match the numbers in the shown field of the cases; index 0 is null and shows
  // nothing.
  GameObject* objects[] = {nullptr, s.popup, s.pause, s.shop, s.gameOver, s.complete, s.banner};
  if (objects[c.shown]) objects[c.shown]->SetActive(true);
  s.gc->isBossDie = c.bossDie;
  s.gc->isShowGameComplete = c.gameComplete;
  // In one row the pause panel is already open, so the check is that it stays as it was, not that
  // it is hidden.
  bool pausePanelBefore = s.pause->activeSelf();
  Engine::Get().ApplicationPause(true);
  EXPECT_EQ(s.gc->gameState == State::PAUSE, c.pauses);
  EXPECT_EQ(Time::timeScale == 0.f, c.pauses);
  if (!c.pauses) {
    EXPECT_EQ(s.pause->activeSelf(), pausePanelBefore);
  }
  // Returning to the app does not resume the game; the player has to do that.
  Engine::Get().ApplicationPause(false);
  EXPECT_EQ(s.gc->gameState == State::PAUSE, c.pauses) << "coming back is handled the same way: still paused";
}

INSTANTIATE_TEST_SUITE_P(Exceptions, BackgroundPause,
                         ::testing::Values(BackgroundCase{"nothing", 0, false, false, true},
                                           BackgroundCase{"popup", 1, false, false, false},
                                           BackgroundCase{"pausePanel", 2, false, false, false},
                                           BackgroundCase{"shop", 3, false, false, false},
                                           BackgroundCase{"gameOverPanel", 4, false, false, false},
                                           BackgroundCase{"completePanel", 5, false, false, false},
                                           BackgroundCase{"getReadyBanner", 6, false, false, false},
                                           BackgroundCase{"bossDead", 0, true, false, false},
                                           BackgroundCase{"resultShowing", 0, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the shop overlay ----

TEST_F(GameControllerTest, ClosingTheShopBringsBackThePopupOnlyIfItWasShowing) {
  // A checkpoint start: no popup was ever closed with its button.
  GameData::isCheckPoint = true;
  PlayScreen s = MakePlayScreen();
  Frames(1);
  // With this flag false, bringing back the popup can't be decided by how it was closed, just by
  // whether it was showing.
  ASSERT_FALSE(s.quest->popupMissionCloseByButton);
  s.gc->CallShowShop();
  EXPECT_TRUE(s.shop->activeSelf());
  EXPECT_EQ(Time::timeScale, 0.f);
  // The shop is moved to a depth of 120 when it opens.
  EXPECT_FLOAT_EQ(s.shop->transform().position().z, 120.f);
  s.gc->CloseShopPanel();
  EXPECT_FALSE(s.shop->activeSelf());
  EXPECT_FALSE(s.popup->activeSelf()) << "the popup was not showing when the shop opened";
  EXPECT_TRUE(s.gui->activeSelf());
  EXPECT_EQ(Time::timeScale, 1.f);
  // Closing the shop goes back to the running level with time moving, as it was before.
  EXPECT_EQ(s.gc->gameState, State::RUNNING);
}

TEST_F(GameControllerTest, ShopOpenedFromThePopupReturnsToThePopup) {
  // Without isCheckPoint this is a fresh start, so the popup is showing and the game is paused.
  PlayScreen s = MakePlayScreen();
  Frames(1);
  ASSERT_TRUE(s.popup->activeSelf());
  s.gc->ItemBombClick(s.tgBomb->gameObject());  // no bomb owned: the shop opens
  // The second click comes with the toggle on, the case in which the handler has to switch it off
  // again.
  s.tgBomb->SetIsOn(true);
  s.gc->ItemBombClick(s.tgBomb->gameObject());
  EXPECT_FALSE(s.tgBomb->isOn()) << "the toggle is switched off when nothing can be used";
  EXPECT_TRUE(s.shop->activeSelf());
  s.gc->CloseShopPanel();
  EXPECT_TRUE(s.popup->activeSelf());
  EXPECT_FALSE(s.gui->activeSelf());
  // Time stays at 0 here, unlike after a shop opened from a running level, because the popup still
  // waits for the player.
  EXPECT_EQ(Time::timeScale, 0.f);
  EXPECT_EQ(s.gc->gameState, State::PAUSE);
}

// ---- in-level boosters ----

TEST_F(GameControllerTest, InLevelBoostersSpendOnlyWhenTheyGiveAPower) {
  GameData::isCheckPoint = true;
  PlayScreen s = MakePlayScreen();
  Frames(1);
  s.gc->UseMush();
  EXPECT_TRUE(s.shop->activeSelf()) << "none owned: the shop opens";
  s.gc->CloseShopPanel();
  // The second argument picks the item: false is the mushroom, true is the bomb. Two mushrooms are
  // given so that a wrongly spent second one would show as 0 and not open the shop.
  GameData::SetPowerItem(2, false);
  GameData::SetPowerItem(1, true);
  s.gc->UseMush();
  EXPECT_TRUE(GameData::playerHasMush);
  EXPECT_EQ(GameData::GetTotalItem(false), 1);
  s.gc->UseMush();
  EXPECT_EQ(GameData::GetTotalItem(false), 1) << "already big: nothing spent";
  s.gc->UseBomb();
  EXPECT_TRUE(GameData::playerCanShoot);
  EXPECT_EQ(GameData::GetTotalItem(true), 0);
  // The first bomb is used up, and with none left the next call could not show whether an owned
  // one is kept.
  GameData::SetPowerItem(1, true);
  s.gc->UseBomb();
  EXPECT_EQ(GameData::GetTotalItem(true), 1) << "fire already on: nothing spent";
  // The use counters go up once per power given, not for the calls that were refused.
  EXPECT_EQ(GameData::itemMushUse, 1);
  EXPECT_EQ(GameData::itemBombUse, 1);
}

TEST_F(GameControllerTest, BoosterUsedWhileThePopupShowsIsFree) {
  PlayScreen s = MakePlayScreen();
  Frames(1);
  GameData::SetPowerItem(1, false);
  s.gc->UseMush();
  EXPECT_TRUE(GameData::playerHasMush);
  // The count stays at 1 although the power was given, because the game is still behind the popup
  // of a fresh start.
  EXPECT_EQ(GameData::GetTotalItem(false), 1);
}

// The slider named for sound sets volumeSound, which is the music volume, and the one named for
// music sets the effects volume. The values 0.25 and 0.75 differ so that swapping them would fail.
TEST_F(GameControllerTest, SettingsSaveTheSlidersWithTheCrossedNames) {
  PlayScreen s = MakePlayScreen();
  auto* music = GameObject::Create("slSound")->AddComponent<Slider>();
  auto* effects = GameObject::Create("slMusic")->AddComponent<Slider>();
  s.gc->slSound = music;
  s.gc->slMusic = effects;
  Frames(1);
  music->SetValue(0.25f);
  effects->SetValue(0.75f);
  // Closing the settings is what saves: it writes both the live volumes and the stored ones.
  s.gc->CloseSetting();
  EXPECT_FLOAT_EQ(GameData::volumeSound, 0.25f);
  EXPECT_FLOAT_EQ(GameData::volumeMusic, 0.75f);
  EXPECT_FLOAT_EQ(GameData::GetSound(true), 0.25f) << "\"Yivo2.Sound\" holds the music";
  EXPECT_FLOAT_EQ(GameData::GetSound(false), 0.75f);
}

// ---- missions ----

struct MissionCase {
  const char* name;
  const char* m1;
  int q1;
  const char* m2;
  int q2;
  // The names are passed to UpdateMission one after another, and just an exact match counts.
  std::vector<const char*> kills;
  int left1, left2;
  int finishedEvents;  // "fnish_quest" analytics events
};

class UpdateMission : public GameControllerTest, public ::testing::WithParamInterface<MissionCase> {};

TEST_P(UpdateMission, CountsExactNamesAndStopsAtZero) {
  const MissionCase& c = GetParam();
  GameData::level = 4;
  GameData::totalLevelMission = 70;
  // The entry supplies the names to match, while the counters set below hold what is left. Both
  // are filled by hand here, as no table is loaded.
  GameData::dicEnemy[4] = EnemyJSon{4, c.m1, c.q1, c.m2, c.q2};
  GameData::totalM1 = c.q1;
  GameData::totalM2 = c.q2;
  PlayScreen s = MakePlayScreen();
  // The texts are attached before the first frame, so they can show the starting quantities even
  // if no kill ever matches.
  s.ui->txtMission1 = GameObject::Create("txtMission1")->AddComponent<Text>();
  s.ui->txtMission2 = GameObject::Create("txtMission2")->AddComponent<Text>();
  Frames(1);
  // Events logged while the screen started are dropped, so the count below covers the kills alone.
  LocalAnalyticsSink::Instance().Clear();
  for (const char* k : c.kills) s.gc->UpdateMission(k);
  EXPECT_EQ(GameData::totalM1, c.left1);
  EXPECT_EQ(GameData::totalM2, c.left2);
  int finished = 0;
  for (auto& e : LocalAnalyticsSink::Instance().events())
    if (e.name == "fnish_quest") ++finished;
  EXPECT_EQ(finished, c.finishedEvents);
  // The HUD shows what is left of each mission, from its start or from the last match.
  ASSERT_TRUE(s.ui->txtMission1);
  ASSERT_TRUE(s.ui->txtMission2);
  EXPECT_EQ(s.ui->txtMission1->text, std::to_string(c.left1));
  EXPECT_EQ(s.ui->txtMission2->text, std::to_string(c.left2));
}

// An event is logged on every match that leaves its mission at 0, also when it was there already.
// With turtle wanted 2 and 1 times, the first kill finishes the second mission (one event), and
// the second kill finishes the first and matches the other again at 0 (two more), giving 3.
INSTANTIATE_TEST_SUITE_P(
    Table, UpdateMission,
    ::testing::Values(
        MissionCase{"exactName", "worm", 3, "coin", 10, {"worm", "worm", "worm"}, 0, 10, 1},
        MissionCase{"fourthKillKeepsZeroAndLogsAgain", "worm", 3, "coin", 10, {"worm", "worm", "worm", "worm"}, 0, 10,
                    2},
        MissionCase{"suffixedCopyNeverCounts", "worm", 3, "coin", 10, {"worm(Clone)", " worm", "Worm"}, 3, 10, 0},
        MissionCase{"secondMission", "worm", 3, "coin", 2, {"coin", "coin", "coin"}, 3, 0, 2},
        MissionCase{"bothNamesEqualCountForBoth", "turtle", 2, "turtle", 1, {"turtle", "turtle"}, 0, 0, 3},
        MissionCase{"zeroQuantityLogsOnEveryMatch", "coin", 0, "worm", 5, {"coin", "coin"}, 0, 5, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameControllerTest, LevelsWithoutAnEntryCountNothing) {
  GameData::totalLevelMission = 70;
  // Level 1 asks for the very names used below, so picking up the wrong level's entry would lower
  // a counter.
  GameData::dicEnemy[1] = EnemyJSon{1, "worm", 3, "coin", 10};
  GameData::level = 2;  // within the table's size, but left out of it
  GameData::totalM1 = GameData::totalM2 = 5;
  PlayScreen s = MakePlayScreen();
  Frames(1);
  // A missing entry is a normal case and must not be logged as an error.
  int errors = Log::errorCount;
  s.gc->UpdateMission("worm");
  s.gc->UpdateMission("coin");
  EXPECT_EQ(GameData::totalM1, 5);
  EXPECT_EQ(GameData::totalM2, 5);
  EXPECT_EQ(Log::errorCount, errors);
  GameData::level = 71;  // beyond the table
  s.gc->UpdateMission("worm");
  EXPECT_EQ(GameData::totalM1, 5);
}

TEST_F(GameControllerTest, UpdateEnemyCountsTheKillStatistic) {
  PlayScreen s = MakePlayScreen();
  Frames(1);
  // The kill statistic takes no name and is kept apart from the missions, so it goes up without
  // any mission entry.
  s.gc->UpdateEnemy();
  s.gc->UpdateEnemy();
  EXPECT_EQ(GameData::GetEnemiesKilled(), 2);
}

}  // namespace
}  // namespace tavlo::test
