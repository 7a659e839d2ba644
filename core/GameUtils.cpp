/*
 * Turns a level number into the map kinds held in GameData by a linear search of fixed level
 * lists.
 */
#include "core/GameUtils.h"

#include <algorithm>

#include "core/Constants.h"
#include "core/GameData.h"

namespace tavlo {

bool GameUtils::CheckContentArray(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

void GameUtils::CheckMap(int level) {
  if (CheckContentArray(map_spring, level)) GameData::typeMap = Constants::MAP_SPRING;
  if (CheckContentArray(map_winter, level)) GameData::typeMap = Constants::MAP_WINTER;
  if (CheckContentArray(map_dungoen, level)) GameData::typeMap = Constants::MAP_DUNGOEN;
  if (CheckContentArray(map_desert, level)) {
    GameData::typeMap = Constants::MAP_DESERT;
    // Level 17 is in none of the under-map lists below, so without this line it would keep the
    // previous level's typeUnderMap.
    if (level == 17) GameData::typeUnderMap = Constants::NONE_MAP;
  }
  if (CheckContentArray(bossMap, level)) GameData::typeMap = Constants::BOSS_MAP;
  if (CheckContentArray(hiddenMap, level)) GameData::typeUnderMap = Constants::HIDDEN_MAP;
  if (CheckContentArray(underWaterMap, level)) GameData::typeUnderMap = Constants::UNDER_WATER_MAP;
  // Levels 37 and 38 are in hiddenMap too; this later test wins, so they end as UNDER_HIDDEN_MAP.
  if (CheckContentArray(underHiddenMap, level)) GameData::typeUnderMap = Constants::UNDER_HIDDEN_MAP;
  if (CheckContentArray(skyMap, level)) GameData::typeUnderMap = Constants::SKY_MAP;
}

}  // namespace tavlo
