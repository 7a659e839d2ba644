/*
 * Integer codes that tell kinds of map apart; the values run from 2 to 11 without a repeat, so one
 * int can hold any of them.
 */
#pragma once
// Map kinds (GameData::typeMap) and secret-area kinds (GameData::typeUnderMap).
namespace tavlo {

struct Constants {
  static constexpr int UNDER_WATER_MAP = 2;
  static constexpr int UNDER_HIDDEN_MAP = 3;
  static constexpr int SKY_MAP = 4;
  static constexpr int MAP_WINTER = 5;
  static constexpr int MAP_SPRING = 6;
  static constexpr int BOSS_MAP = 7;
  static constexpr int HIDDEN_MAP = 8;
  static constexpr int MAP_DUNGOEN = 9;
  static constexpr int MAP_DESERT = 10;
  static constexpr int NONE_MAP = 11;
};

}  // namespace tavlo
