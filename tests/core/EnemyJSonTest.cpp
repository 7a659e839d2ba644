#include <gtest/gtest.h>

#include "GameTestUtil.h"
#include "core/EnemyJSon.h"
#include "core/GameData.h"
#include "engine/core/Log.h"

namespace tavlo::test {
namespace {

class EnemyJSonTest : public GameTest {};

TEST_F(EnemyJSonTest, ReadsEntriesByPosition) {
  auto t = EnemyJSon::Parse(R"([[{"level": 1}, ["coin", 10], ["worm", 3]], [{"level": 2}, ["turtle", 2], ["diamond", 1]]])");
  EXPECT_TRUE(t.problems.empty()) << t.problems;
  EXPECT_EQ(t.count, 2);
  ASSERT_EQ(t.entries.size(), 2u);
  const EnemyJSon& e = t.entries.at(2);
  EXPECT_EQ(e.level, 2);
  EXPECT_EQ(e.nameM1, "turtle");
  EXPECT_EQ(e.quantityM1, 2);
  EXPECT_EQ(e.nameM2, "diamond");
  EXPECT_EQ(e.quantityM2, 1);
}

TEST_F(EnemyJSonTest, RepeatsGapsAndBrokenEntriesAreReportedTogether) {
  auto t = EnemyJSon::Parse(R"([
    [{"level": 1}, ["coin", 10], ["worm", 3]],
    [{"level": 1}, ["coin", 99], ["worm", 99]],
    [{"level": 4}, ["coin", 5], ["worm", 1]],
    [{"level": 5}, ["coin", "many"], ["worm", 1]]
  ])");
  EXPECT_EQ(t.count, 4);
  EXPECT_EQ(t.entries.at(1).quantityM1, 10) << "the first entry of a repeated level is kept";
  EXPECT_FALSE(t.entries.count(5)) << "a broken entry is skipped";
  EXPECT_NE(t.problems.find("level 1 appears more than once"), std::string::npos) << t.problems;
  EXPECT_NE(t.problems.find("no entry for level 2, 3"), std::string::npos) << t.problems;
  EXPECT_NE(t.problems.find("entry 3"), std::string::npos) << t.problems;
  EXPECT_TRUE(EnemyJSon::Parse("{\"level\": 1}").entries.empty());
  EXPECT_FALSE(EnemyJSon::Parse("not json").problems.empty());
}

TEST_F(EnemyJSonTest, ShippedTableCoversEveryLevelOnce) {
  int errors = Log::errorCount;
  EXPECT_TRUE(EnemyJSon::LoadMissionTable());
  EXPECT_EQ(Log::errorCount, errors);
  EXPECT_EQ(GameData::totalLevelMission, 70);
  for (int level = 1; level <= 70; ++level) {
    const EnemyJSon* e = EnemyJSon::ForLevel(level);
    ASSERT_NE(e, nullptr) << level;
    EXPECT_GT(e->quantityM1 + e->quantityM2, 0) << level;
  }
  EnemyJSon::SetCountersForLevel(1);
  EXPECT_EQ(GameData::totalM1, 10);
  EXPECT_EQ(GameData::totalM2, 3);
  EnemyJSon::SetCountersForLevel(99);
  EXPECT_EQ(GameData::totalM1, 0);
  EXPECT_EQ(GameData::totalM2, 0);
}

TEST_F(EnemyJSonTest, ReadMissionFileLeavesTheCountAlone) {
  GameData::totalLevelMission = 5;
  EXPECT_TRUE(EnemyJSon::LoadMissionTable(false));
  EXPECT_EQ(GameData::totalLevelMission, 5);
  EXPECT_EQ(GameData::dicEnemy.size(), 70u);
}

}  // namespace
}  // namespace tavlo::test
