#pragma once
// Which map kind and secret-area kind each level has, from fixed lists of level numbers.
#include <vector>

namespace tavlo {

class GameUtils {
 public:
  static inline const std::vector<int> hiddenMap = {1,  2,  3,  5,  8,  9,  11, 12, 14, 15, 21,
                                                    24, 25, 26, 29, 31, 32, 36, 37, 38, 42, 43,
                                                    44, 46, 49, 52, 56, 57, 59, 61, 62, 63};
  static inline const std::vector<int> underWaterMap = {7, 18, 19, 28, 33, 34, 47, 48, 54, 58, 64, 68};
  static inline const std::vector<int> skyMap = {6, 13, 22, 27, 35, 39, 41, 51, 65, 67};
  static inline const std::vector<int> underHiddenMap = {4, 16, 53, 55, 23, 37, 38, 45, 66, 69};
  static inline const std::vector<int> bossMap = {10, 20, 30, 40, 50, 60, 70};
  static inline const std::vector<int> map_spring = {1, 2, 3, 4, 5, 6, 7, 8, 9, 31, 32, 36, 37, 38, 35, 39, 33, 34};
  static inline const std::vector<int> map_winter = {23, 21, 22, 24, 25, 26, 27, 28, 29};
  static inline const std::vector<int> map_desert = {11, 12, 13, 14, 15, 16, 17, 18, 19,
                                                     51, 52, 53, 54, 55, 56, 57, 58, 59};
  static inline const std::vector<int> ma_lavacave = {};
  static inline const std::vector<int> map_dungoen = {42, 43, 44, 45, 46, 41, 47, 48, 49,
                                                      61, 62, 63, 64, 65, 66, 67, 68, 69};

  // Sets GameData::typeMap and typeUnderMap. The lists are tested in a fixed order and a later
  // match overwrites an earlier one; a level in no list keeps the values of the previous call
  // (boss levels keep the secret-area kind of the level before them).
  static void CheckMap(int level);
  static bool CheckContentArray(const std::vector<int>& list, int value);
};

}  // namespace tavlo
