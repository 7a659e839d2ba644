#pragma once
// Run-wide tallies of what blocks and their contents did, for the runner's report.
#include <map>
#include <string>

namespace tavlo {

struct BlockStats {
  static inline int bumped = 0;       // bumps of bonus blocks and bricks that moved or released something
  static inline int broken = 0;       // bricks broken into debris
  static inline int hiddenFound = 0;  // hidden-block finds (counted like the statistic)
  static inline std::map<std::string, int> spawned;   // by kind: mush, bomb, star, diamond, coin, balloon
  static inline std::map<std::string, int> pickedUp;  // by kind

  static void Reset() {
    bumped = broken = hiddenFound = 0;
    spawned.clear();
    pickedUp.clear();
  }
};

}  // namespace tavlo
