#pragma once
// One level's two missions, and the reader of the "Mission" table that holds them for every level.
#include <map>
#include <optional>
#include <string>

namespace tavlo {

struct EnemyJSon {
  int level = 0;
  std::string nameM1;
  int quantityM1 = 0;
  std::string nameM2;
  int quantityM2 = 0;

  // What an entry may hold: a level of 1..GameData::maxLevel and quantities in this range.
  static constexpr int kMinQuantity = 1;
  static constexpr int kMaxQuantity = 999;
  static constexpr int kMaxEntries = 1000;

  // Parses the table text: a JSON array of [{"level": n}, [name1, qty1], [name2, qty2]] entries.
  // Broken entries are skipped (named in the report); duplicates keep the first entry; unknown
  // mission names and the levels of 1..GameData::maxLevel without an entry are reported too, all
  // in `problems`, so the caller can report the table once.
  struct Table {
    std::map<int, EnemyJSon> entries;
    int count = 0;  // number of entries in the file
    std::string problems;
  };
  static Table Parse(const std::string& text, const std::string& source = "Mission");

  // Reads the resource "Mission" into GameData::dicEnemy (and totalLevelMission when asked),
  // logging the table's problems once per read.
  static bool LoadMissionTable(bool setTotalLevelMission = true);

  // The missions of a level, or none when the table has no entry for it.
  static const EnemyJSon* ForLevel(int level);
  // GameData::totalM1 / totalM2 from the table, 0 when the level has no entry.
  static void SetCountersForLevel(int level);
};

}  // namespace tavlo
