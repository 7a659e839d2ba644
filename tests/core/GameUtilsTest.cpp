#include <gtest/gtest.h>

#include "GameTestUtil.h"
#include "core/GameData.h"
#include "core/GameUtils.h"

namespace tavlo::test {
namespace {

struct MapCase {
  int before;  // level checked just before (0: none)
  int level;
  int typeMap, typeUnderMap;
};

class CheckMap : public GameTest, public ::testing::WithParamInterface<MapCase> {};

TEST_P(CheckMap, LaterListsWinAndUnlistedKindsCarryOver) {
  const MapCase& c = GetParam();
  if (c.before) GameUtils::CheckMap(c.before);
  GameUtils::CheckMap(c.level);
  EXPECT_EQ(GameData::typeMap, c.typeMap);
  EXPECT_EQ(GameData::typeUnderMap, c.typeUnderMap);
}

INSTANTIATE_TEST_SUITE_P(Table, CheckMap,
                         ::testing::Values(MapCase{0, 1, 6, 8},      // spring, hidden area
                                           MapCase{9, 10, 7, 8},     // boss level keeps level 9's kind
                                           MapCase{6, 10, 7, 4},     // ...or whatever came before it
                                           MapCase{0, 17, 10, 11},   // desert without a secret area
                                           MapCase{0, 37, 6, 3},     // underground beats hidden
                                           MapCase{0, 38, 6, 3}, MapCase{0, 7, 6, 2}, MapCase{0, 22, 5, 4},
                                           MapCase{0, 45, 9, 3}, MapCase{0, 70, 7, 0}, MapCase{3, 71, 6, 8}));

TEST_F(CheckMap, EveryLevelGetsAMapKind) {
  for (int level = 1; level <= 70; ++level) {
    GameData::typeMap = 0;
    GameUtils::CheckMap(level);
    EXPECT_NE(GameData::typeMap, 0) << "level " << level;
  }
}

}  // namespace
}  // namespace tavlo::test
