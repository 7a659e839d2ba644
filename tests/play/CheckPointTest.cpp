// The checkpoint of level 1: what passing it saves, and a restart from it.
#include "core/GameController.h"
#include "core/GameTestUtil.h"
#include "core/MainPlayScene.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "hero/BackGroundManager.h"
#include "hero/CameraFollow.h"
#include "hero/TavloPlayerController.h"
#include "level/CheckPoint.h"

namespace tavlo::test {
namespace {

class LevelOneCheckPoint : public GameTest {
 protected:
  void Open() {
    ASSERT_TRUE(SceneManager::LoadScene("mainPlay"));
    Frames(3);
    std::vector<ScriptEvent> tap;
    ASSERT_EQ(Input::ParseScript(std::to_string(Time::frameCount + 1) + " tap btnStartMission\n", tap), "");
    Input::SetScript(tap);
    Frames(5);
    ASSERT_TRUE(TavloPlayerController::Instance);
    ASSERT_TRUE(GameController::Instance);
  }
  static Transform& Hero() { return TavloPlayerController::Instance->transform(); }
  static Vector3 CheckPointAt() {
    auto* cp = GameObject::FindObjectOfType<CheckPoint>();
    EXPECT_NE(cp, nullptr);
    return cp ? cp->transform().position() : Vector3{};
  }
  // The hero put down just before the checkpoint and walked through it.
  void PassCheckPoint() {
    const Vector3 at = CheckPointAt();
    Hero().SetPosition({at.x - 3, at.y + 0.3f, 0});
    Frames(2);
    Hero().SetPosition({at.x, at.y + 0.3f, 0});
    Frames(3);
  }
};

TEST_F(LevelOneCheckPoint, EveryPassSavesThePlaceTheScoreAndTheMissionsLeft) {
  MainPlayScene::ChooseLevel(1);
  Open();
  const Vector3 at = CheckPointAt();
  GameData::scores = 700;
  GameData::totalM1 = 5;
  GameData::totalM2 = 2;
  ASSERT_FALSE(GameData::isCheckPoint);
  PassCheckPoint();
  EXPECT_TRUE(GameData::isCheckPoint);
  EXPECT_EQ(GameData::vCheckPointPos, at);
  EXPECT_FLOAT_EQ(GameData::curScore, 700);
  EXPECT_EQ(GameData::curM1, 5);
  EXPECT_EQ(GameData::curM2, 2);
  // More kills, then the checkpoint again: the newer counts win.
  GameData::scores = 1500;
  GameData::totalM1 = 3;
  GameData::totalM2 = 0;
  PassCheckPoint();
  EXPECT_FLOAT_EQ(GameData::curScore, 1500);
  EXPECT_EQ(GameData::curM1, 3);
  EXPECT_EQ(GameData::curM2, 0);
}

TEST_F(LevelOneCheckPoint, ARestartFromItPutsTheHeroTheCameraAndTheSceneryThere) {
  MainPlayScene::ChooseLevel(1);
  Open();
  PassCheckPoint();
  const Vector3 at = GameData::vCheckPointPos;
  // The screen built again with the checkpoint still set, as a replay or a revive does.
  ASSERT_TRUE(SceneManager::LoadScene("mainPlay"));
  Frames(2);
  ASSERT_TRUE(TavloPlayerController::Instance);
  EXPECT_NEAR(Hero().position().x, at.x, 1e-3f);
  EXPECT_EQ(GameController::Instance->gameState, GameController::GAME_STATE::RUNNING);
  ASSERT_TRUE(CameraFollow::Instance);
  EXPECT_NEAR(CameraFollow::Instance->transform().position().x, at.x, 0.1f);
  ASSERT_TRUE(BackGroundManager::Instnace);
  EXPECT_NEAR(BackGroundManager::Instnace->transform().position().x, at.x, 1e-3f);
  // He plays on from there.
  std::vector<ScriptEvent> run;
  ASSERT_EQ(Input::ParseScript(std::to_string(Time::frameCount + 1) + " key Right down\n", run), "");
  Input::SetScript(run);
  Frames(60);
  EXPECT_GT(Hero().position().x, at.x + 2);
  EXPECT_GT(CameraFollow::Instance->transform().position().x, at.x + 2);
}

}  // namespace
}  // namespace tavlo::test
