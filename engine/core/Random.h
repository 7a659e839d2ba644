#pragma once
// Seedable random numbers. Range(int, int) excludes the upper end, Range(float, float) includes it.
#include <cstdint>

namespace tavlo {

class Random {
 public:
  static void InitState(uint64_t seed);
  static int Range(int minInclusive, int maxExclusive);
  static float Range(float minInclusive, float maxInclusive);
  static float value();  // [0, 1]
 private:
  static uint64_t Next();
  static inline uint64_t state_ = 0x853c49e6748fea9bULL;
};

}  // namespace tavlo
