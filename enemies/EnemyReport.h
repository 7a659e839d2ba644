#pragma once
// What the enemies did in a run, for the runner's "enemies" report section: kills by kind and cause,
// the points they gave, the hero's hurts and the hero's hit checks that found one.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace tavlo {

class Component;
class Enemy;

struct EnemyReport {
  static inline std::map<std::string, int> killed;
  static inline std::map<std::string, int> byCause;
  static inline float score = 0;
  static inline int heroHurt = 0;
  static inline int stomps = 0, headHits = 0, sideHits = 0;
  // Every general enemy made in this run (template copies only), to count the living ones.
  static inline std::vector<Ref<Enemy>> all;
  // The other kinds' enemies made in this run, each with the test of its death.
  struct Tracked {
    Ref<Component> enemy;
    bool (*dead)(const Component&);
  };
  static inline std::vector<Tracked> others;

  static void Kill(const std::string& name, const char* cause);
  static void Score(float points);
  static void Reset();
  static void Track(Component* enemy, bool (*dead)(const Component&));
  // Living enemies by kind: made, not destroyed and not dead.
  static std::map<std::string, int> Alive();
  // By kind, the x distance from `heroX` to the nearest living one (negative: behind him).
  static std::map<std::string, float> Nearest(float heroX);
};

}  // namespace tavlo
