// Where a revived or replayed hero restarts: the nearest point strictly behind him among the level's
// start, its checkpoint and its revive markers, with the secret area searched as if it stood at its
// trunk.
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "GameTestUtil.h"
#include "core/GameController.h"
#include "core/LoadRevivalPos.h"
#include "core/RevivePoint.h"
#include "engine/core/Log.h"
#include "level/CheckPoint.h"

namespace tavlo::test {
namespace {

// A level root as the level loader makes it: the start marker, the revive holder with its markers,
// the finish marker and, when asked, a checkpoint post.
struct LevelSpec {
  float start = 0;
  std::vector<float> markers;
  float finish = 100;
  std::optional<float> checkpoint;
  bool bossMap = false;
  float trMaxX = 80;

  static LevelSpec With(std::vector<float> markers, float start = 0) {
    LevelSpec s;
    s.markers = std::move(markers);
    s.start = start;
    return s;
  }
};

class RevivePointTest : public GameTest {
 protected:
  GameObject* level = nullptr;
  GameObject* holder = nullptr;

  void Build(const LevelSpec& s) {
    level = GameObject::Create("Level");
    GameObject::Create("start", level)->transform().SetPosition({s.start, 2.5f, 0});
    holder = GameObject::Create("LoadRevivalPos", level);
    holder->AddComponent<LoadRevivalPos>();
    for (float x : s.markers) GameObject::Create("revive", holder)->transform().SetPosition({x, 2.5f, 0});
    GameObject* finish = GameObject::Create("finish", level);
    finish->tag = "finish";
    finish->transform().SetPosition({s.finish, 3, 0});
    if (s.checkpoint) {
      GameObject* cp = GameObject::Create("CheckPoint", level);
      cp->AddComponent<CheckPoint>();
      cp->transform().SetPosition({*s.checkpoint, 2, 0});
    }
    if (s.bossMap) {
      GameData::typeMap = 7;
      GameObject* right = GameObject::Create("LimitPosXMax");
      right->transform().SetPosition({s.trMaxX, 7.5f, 0});
      GameData::trMaxX = &right->transform();
    }
    Frames(1);  // the holder starts: start position and finish
  }

  // The x the hero restarts at when he stands at x (the list is emptied after each search, as the
  // callers do).
  std::optional<RevivePoint> At(float x) {
    auto p = GameData::GetClosestPos({x, 3, 0});
    GameData::lstRevival.clear();
    return p;
  }
};

TEST_F(RevivePointTest, TheHeroRestartsAtTheNearestPointStrictlyBehindHim) {
  Build(LevelSpec::With({10, 30, 50}));
  struct Case {
    float hero, expected;
  };
  const Case cases[] = {
      {40, 30}, {30, 10}, {30.01f, 30}, {10, 0},
      {51, 50}, {99, 50}, {0.5f, 0},    {0, 0},  // on the start itself: nothing lies behind, the left-most point
      {-5, 0},                                   // left of every point
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hero);
    auto p = At(c.hero);
    ASSERT_TRUE(p.has_value());
    EXPECT_FLOAT_EQ(p->X, c.expected);
    EXPECT_FLOAT_EQ(p->Y, 2.5f);
    EXPECT_FALSE(p->isHidden);
  }
}

TEST_F(RevivePointTest, TheListRunsFromTheRightEndToTheStartAndHoldsTheCheckpoint) {
  LevelSpec layout = LevelSpec::With({50, 10, 30}, 3.5f);
  layout.checkpoint = 20;
  Build(layout);
  LoadRevivalPos::Instance->LoadPosRevive();
  std::vector<float> xs;
  for (auto& p : GameData::lstRevival) xs.push_back(p.X);
  EXPECT_EQ(xs, (std::vector<float>{50, 30, 20, 10, 3.5f}));
  EXPECT_FLOAT_EQ(GameData::vtFinish.x, 100);
  GameData::lstRevival.clear();
  EXPECT_FLOAT_EQ(At(25)->X, 20) << "the checkpoint counts like a marker";
  EXPECT_FLOAT_EQ(At(5)->X, 3.5f) << "the start is the level's start marker";
}

TEST_F(RevivePointTest, EqualGroundPositionsAreOrderedByTheirPlace) {
  std::vector<RevivePoint> list = {{60, 120, 0, true}, {50, 50, 0, false}, {60, 140, 0, true}, {60, 60, 0, false}};
  std::sort(list.begin(), list.end());
  std::vector<float> xs;
  for (auto& p : list) xs.push_back(p.X);
  EXPECT_EQ(xs, (std::vector<float>{140, 120, 60, 50}));
  EXPECT_EQ(RevivePoint(1, 2, 0, false).CompareTo(RevivePoint(1, 2, 5, true)), 0);
}

// The secret area lies right of the finish (100). The hero went down the pipe at 40 and comes out
// at 60; its markers stand at 120 and 140 and are searched as if they stood at the exit.
class SecretAreaTest : public RevivePointTest {
 protected:
  void SetUp() override {
    RevivePointTest::SetUp();
    GameData::enterPos = {40, 2, 0};
    GameData::spawnPos = {60, 2, 0};
    Build(LevelSpec::With({10, 30, 50, 120, 140}));
  }
};

TEST_F(SecretAreaTest, InsideItTheHeroRestartsAtItsMarkersElseJustBeforeItsExit) {
  struct Case {
    float hero, expected;
    bool hidden;
  };
  const Case cases[] = {
      {150, 140, true},  // right of both hidden markers
      {130, 120, true},  // the right-most hidden marker left of him
      {140, 120, true},  // strictly behind
      {115, 50, false},  // left of every hidden marker: the right-most visible point left of the exit
      {55, 50, false},   // in the level itself, before the exit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hero);
    auto p = At(c.hero);
    ASSERT_TRUE(p.has_value());
    EXPECT_FLOAT_EQ(p->X, c.expected);
    EXPECT_EQ(p->isHidden, c.hidden);
    if (c.hidden) {
      EXPECT_FLOAT_EQ(p->groundX, 60) << "hidden points stand at the trunk";
    }
  }
}

TEST_F(RevivePointTest, OnABossLevelTheRightEndOfTheLevelIsTheFinish) {
  GameData::enterPos = {40, 2, 0};
  GameData::spawnPos = {60, 2, 0};
  // The finish marker at 100 is not looked at: the level's right end (80) is the finish.
  LevelSpec layout = LevelSpec::With({30, 90});
  layout.bossMap = true;
  layout.trMaxX = 80;
  Build(layout);
  auto beyond = At(95);
  ASSERT_TRUE(beyond.has_value());
  EXPECT_FLOAT_EQ(beyond->X, 90);
  EXPECT_TRUE(beyond->isHidden);
  EXPECT_FLOAT_EQ(GameData::vtFinish.x, 80);
  EXPECT_FLOAT_EQ(At(50)->X, 30);
}

TEST_F(RevivePointTest, AScreenWithoutTheHolderGivesNoPointAndSaysSo) {
  int errors = Log::errorCount;
  EXPECT_FALSE(GameData::GetClosestPos({10, 3, 0}).has_value());
  EXPECT_GT(Log::errorCount, errors);
}

TEST_F(RevivePointTest, ALevelWithoutAFinishTreatsNoPointAsHidden) {
  GameData::enterPos = {40, 2, 0};
  Build(LevelSpec::With({10, 130}));
  LoadRevivalPos::Instance->finish = nullptr;
  int errors = Log::errorCount;
  auto p = At(150);
  ASSERT_TRUE(p.has_value());
  EXPECT_FLOAT_EQ(p->X, 130);
  EXPECT_FALSE(p->isHidden);
  EXPECT_GT(Log::errorCount, errors);
}

}  // namespace
}  // namespace tavlo::test
