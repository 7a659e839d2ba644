// The hero on level 1 as the play screen builds it: the run speed, the two jumps and a fall into
// the first gap, with scripted keys at the fixed frame step.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/GameController.h"
#include "core/GameData.h"
#include "core/GameTestUtil.h"
#include "core/MainPlayScene.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/PlayerDie.h"
#include "hero/TavloPlayerController.h"

namespace tavlo::test {
namespace {

class HeroLevelOne : public GameTest {
 protected:
  TavloPlayerController* hero = nullptr;
  GameController* gc = nullptr;

  void SetUp() override {
    GameTest::SetUp();
    Log::enabled = false;
    MainPlayScene::ChooseLevel(1);
    ASSERT_TRUE(SceneManager::LoadScene("mainPlay"));
    SceneManager::ProcessPending();
    Keys("5 tap btnStartMission\n");
    Frames(40);
    hero = TavloPlayerController::Instance.get();
    gc = GameController::Instance.get();
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(gc, nullptr);
    ASSERT_EQ(gc->gameState, GameController::GAME_STATE::RUNNING) << "the mission popup closed";
    ASSERT_TRUE(hero->grounded);
  }
  void TearDown() override {
    Engine::Get().AddSystem(FramePhase::FixedStep, "test-watch", [] {});
    GameTest::TearDown();
    Log::enabled = true;
  }
  static void Keys(const std::string& script) {
    std::vector<ScriptEvent> events;
    ASSERT_TRUE(Input::ParseScript(script, events).empty());
    Input::SetScript(std::move(events));
  }
  // Keys relative to the next frame: "+0 key Right down" and so on.
  static void KeysFromNow(std::vector<std::pair<int, std::string>> lines) {
    std::string script;
    for (auto& [offset, what] : lines) script += std::to_string(Time::frameCount + 1 + offset) + " " + what + "\n";
    Keys(script);
  }
  Vector3 Pos() const { return hero->transform().position(); }
};

TEST_F(HeroLevelOne, RunningRightForTwoSecondsCoversTheRunSpeed) {
  const float x0 = Pos().x;
  KeysFromNow({{0, "key Right down"}, {120, "key Right up"}});
  Frames(121);
  EXPECT_NEAR(Pos().x - x0, 3.f * (2.f - 1.f / 60.f), 0.08f);
  EXPECT_EQ(hero->playerState, TavloPlayerController::PlayerState::NORMAL);
}

TEST_F(HeroLevelOne, AHeldJumpRisesAboutFiveTilesAndATapAboutOneAndAHalf) {
  auto peak = [&](int holdFrames) {
    const float y0 = Pos().y;
    float top = y0;
    KeysFromNow({{0, "key Space down"}, {holdFrames, "key Space up"}});
    for (int i = 0; i < 150; ++i) {
      Frames(1);
      top = std::max(top, Pos().y);
    }
    EXPECT_TRUE(hero->grounded);
    return top - y0;
  };
  const float tap = peak(1);
  const float held = peak(40);
  EXPECT_GT(tap, 1.3f);
  EXPECT_LT(tap, 1.9f);
  EXPECT_GT(held, 4.5f);  // over a wall of four tiles
  EXPECT_LT(held, 5.4f);
}

TEST_F(HeroLevelOne, FallingIntoTheFirstGapKillsHim) {
  // Just before the first gap (columns 40 and 41), out of the way of the level's enemies.
  hero->transform().SetPosition({37.5f, Pos().y, 0});
  Frames(10);
  bool sawGameOver = false;
  Engine::Get().AddSystem(FramePhase::FixedStep, "test-watch", [&] {
    sawGameOver = sawGameOver || gc->gameState == GameController::GAME_STATE::GAMEOVER;
  });
  KeysFromNow({{0, "key Right down"}});
  int frames = 0;
  while (!hero->playerDie->die && frames++ < 240) Frames(1);
  ASSERT_TRUE(hero->playerDie->die) << "at " << Pos().x << ", " << Pos().y;
  EXPECT_TRUE(sawGameOver);
  EXPECT_EQ(hero->playerState, TavloPlayerController::PlayerState::DIE);
  EXPECT_EQ(hero->gameObject()->tag, "Untagged");
  EXPECT_GT(Pos().x, 40.f);
  EXPECT_LT(Pos().x, 42.5f);
  // The timer's value at the death is kept for a revive.
  EXPECT_NEAR(GameData::timeCurrentAfterRevive, gc->totalTime, 0.1f);
  EXPECT_LT(GameData::timeCurrentAfterRevive, GameData::totalTime);
}

}  // namespace
}  // namespace tavlo::test
