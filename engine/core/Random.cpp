/*
 * Turns one shared 64-bit state into a repeatable sequence, so the same seed followed by the same
 * calls gives the same numbers.
 */
#include "engine/core/Random.h"

namespace tavlo {

void Random::InitState(uint64_t seed) {
  state_ = seed * 6364136223846793005ULL + 1442695040888963407ULL;
  Next();
}

uint64_t Random::Next() {
  // splitmix64: small, fast and the same on every machine.
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

int Random::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
  return static_cast<int>(lo + static_cast<int64_t>(Next() % span));
}

float Random::Range(float lo, float hi) {
  if (hi <= lo) return lo;
  return lo + (hi - lo) * value();
}

// Keeps the top 24 bits, which a float holds exactly, so the largest draw, 16777215 / 16777215,
// gives exactly 1.
float Random::value() { return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1); }

}  // namespace tavlo
