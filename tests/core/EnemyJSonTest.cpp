/*
 * Checks how the mission table is read: Parse turns JSON text into entries keyed by level, a count
 * and one text of problems, and LoadMissionTable brings the shipped table into GameData. The Parse
 * tests use short samples and look at the returned table alone. The later ones load the shipped
 * table and read it back through ForLevel, SetCountersForLevel and GameData. Levels run from 1 to
 * 70, so a short sample also reports the levels it leaves out.
 */
#include <gtest/gtest.h>

#include "GameTestUtil.h"
#include "core/EnemyJSon.h"
#include "core/GameData.h"
#include "engine/core/Log.h"

namespace tavlo::test {
namespace {

class EnemyJSonTest : public GameTest {};

TEST_F(EnemyJSonTest, ReadsEntriesByPosition) {
  // An entry is an array read by position: an object with the level, then two missions, each a
  // name and a quantity.
  auto t =
      EnemyJSon::Parse(R"([[{"level": 1}, ["coin", 10], ["worm", 3]], [{"level": 2}, ["turtle", 2], ["diamond", 1]]])");
  // Valid input still gives a problem text, because levels without an entry are listed; here 1 and
  // 2 are present, so 3-70 remain.
  EXPECT_EQ(t.problems, "Mission: no entry for level 3-70 (those levels have no missions)");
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
  // The count covers every item of the array, also the repeated and the broken one, while entries
  // holds just levels 1 and 4.
  EXPECT_EQ(t.count, 4);
  EXPECT_EQ(t.entries.at(1).quantityM1, 10) << "the first entry of a repeated level is kept";
  EXPECT_FALSE(t.entries.count(5)) << "a broken entry is skipped";
  EXPECT_NE(t.problems.find("level 1 appears more than once"), std::string::npos) << t.problems;
  // Level 5 was skipped as broken and so counts as missing. Two neighbours are listed singly, a
  // longer run as a range.
  EXPECT_NE(t.problems.find("no entry for level 2, 3, 5-70"), std::string::npos) << t.problems;
  // Entries are numbered from 0, so the fourth item is entry 3.
  EXPECT_NE(t.problems.find("entry 3"), std::string::npos) << t.problems;
  // Valid JSON that is not an array at the top gives no entries.
  EXPECT_TRUE(EnemyJSon::Parse("{\"level\": 1}").entries.empty());
  EXPECT_FALSE(EnemyJSon::Parse("not json").problems.empty());
}

// Each broken entry is skipped and named, with what is wrong; the rest of the table is used.
TEST_F(EnemyJSonTest, BadEntriesAreNamedAndSkipped) {
  struct Case {
    const char* entry;
    const char* expected;
  };
  // The large numbers catch careless narrowing: 4294967299 is 2^32 + 3 and would become level 3 in
  // 32 bits, 2147483648 is one above the largest 32-bit int, and 18446744073709551615 would turn
  // into -1 if read as signed. 1e400 is beyond a double, so there the whole text is refused, not
  // just the entry.
  const Case cases[] = {
      {R"([{"level": 3}, ["coin", -1], ["worm", 3]])",
       "entry 1 (level 3) is skipped: the quantity of 'coin' is not a whole number from 1 to 999"},
      {R"([{"level": 3}, ["coin", 0], ["worm", 3]])", "the quantity of 'coin' is not a whole number from 1 to 999"},
      {R"([{"level": 3}, ["coin", 2147483648], ["worm", 3]])", "entry 1 (level 3) is skipped: the quantity of 'coin'"},
      {R"([{"level": 3}, ["coin", 1e400], ["worm", 3]])", "not a JSON array"},
      {R"([{"level": 3}, ["coin", 18446744073709551615], ["worm", 3]])", "the quantity of 'coin'"},
      {R"([{"level": 3}, ["coin", 2.5], ["worm", 3]])", "the quantity of 'coin'"},
      {R"([{"level": 3}, ["coin", 5], ["worm", 1000]])", "the quantity of 'worm' is not a whole number from 1 to 999"},
      {R"([{"level": 0}, ["coin", 5], ["worm", 1]])",
       "entry 1 is skipped: its level is not a whole number from 1 to 70"},
      {R"([{"level": 71}, ["coin", 5], ["worm", 1]])", "its level is not a whole number from 1 to 70"},
      {R"([{"level": 4294967299}, ["coin", 5], ["worm", 1]])", "its level is not a whole number from 1 to 70"},
      {R"([{"level": 3}, ["coin", 5]])", "entry 1 is skipped: it is not [{\"level\": n}"},
      {R"([{"level": 3}, ["coin", 5, 6], ["worm", 1]])", "a mission is not [name, quantity]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // A good level 1 stands in front, so the bad entry has index 1, the number the expected texts
    // name.
    auto t = EnemyJSon::Parse(std::string(R"([[{"level": 1}, ["coin", 10], ["worm", 3]], )") + c.entry + "]");
    EXPECT_NE(t.problems.find(c.expected), std::string::npos) << t.problems;
    // The problem text alone is not enough: a level cut down to 3 would be stored under this key.
    EXPECT_EQ(t.entries.count(3), 0u);
  }
}

TEST_F(EnemyJSonTest, EmptyPartialAndUnknownAreReportedOnce) {
  // With nothing usable a single sentence replaces the long list of missing levels.
  EXPECT_EQ(EnemyJSon::Parse("[]").problems, "Mission: the table has no usable entry; no level has missions");
  auto t = EnemyJSon::Parse(R"([[{"level": 2}, ["coin", 10], ["wurm", 3]], [{"level": 5}, ["gold", 1], ["wurm", 2]]])");
  EXPECT_EQ(t.entries.size(), 2u) << "an unknown name is reported, the entry still counts";
  EXPECT_NE(t.problems.find("unknown mission 'gold' (level 5)"), std::string::npos) << t.problems;
  // An unknown name is listed once with all its levels, not once per entry.
  EXPECT_NE(t.problems.find("unknown mission 'wurm' (level 2, 5)"), std::string::npos) << t.problems;
  EXPECT_NE(t.problems.find("no entry for level 1, 3, 4, 6-70"), std::string::npos) << t.problems;
  // One report for the whole table: one error line per read.
  EXPECT_EQ(t.problems.find("Mission: "), 0u);
  // Searching from position 1 steps over the prefix at the start, so any hit would be a second
  // report.
  EXPECT_EQ(t.problems.find("Mission: ", 1), std::string::npos);
}

TEST_F(EnemyJSonTest, ShippedTableCoversEveryLevelOnce) {
  // The error count is compared with its value before the load, so errors logged earlier do not
  // matter.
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
  // A level without an entry clears the counters; the 10 and 3 from level 1 must not linger.
  EnemyJSon::SetCountersForLevel(99);
  EXPECT_EQ(GameData::totalM1, 0);
  EXPECT_EQ(GameData::totalM2, 0);
}

// A sea mine only explodes and the bomb thrower never dies: a mission for either could never be
// done, so no desert or dungeon level may ask for one.
TEST_F(EnemyJSonTest, DesertAndDungeonMissionsAskForKindsThatCount) {
  ASSERT_TRUE(EnemyJSon::LoadMissionTable());
  // Each start covers nine levels, 11-19 for the first; the tenth level of each block is not
  // checked.
  for (int first : {11, 41, 51, 61}) {
    for (int level = first; level < first + 9; ++level) {
      const EnemyJSon* e = EnemyJSon::ForLevel(level);
      ASSERT_NE(e, nullptr) << level;
      for (const std::string& kind : {e->nameM1, e->nameM2}) {
        EXPECT_NE(kind, "sea_bomb") << "level " << level;
        EXPECT_NE(kind, "shoot_fire") << "level " << level;
      }
    }
  }
}

TEST_F(EnemyJSonTest, ReadMissionFileLeavesTheCountAlone) {
  // 5 differs from the table's 70, so an overwrite would show. The entries themselves are still
  // loaded.
  GameData::totalLevelMission = 5;
  EXPECT_TRUE(EnemyJSon::LoadMissionTable(false));
  EXPECT_EQ(GameData::totalLevelMission, 5);
  EXPECT_EQ(GameData::dicEnemy.size(), 70u);
}

}  // namespace
}  // namespace tavlo::test
