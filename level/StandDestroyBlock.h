#pragma once
// A block that crumbles under the hero's feet: two cracked looks, then it is gone after 1.3 s of
// standing on it in all (time off it does not count, time on it stays counted).
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace tavlo {

class StandDestroyBlock : public ComponentOf<StandDestroyBlock> {
 public:
  std::vector<Sprite> sprs;
  int lmPlayer = 0;
  float timeChange = 0;
  Sprite sprCur;

  void OnEnable() override;
  void FixedUpdate() override;
};

}  // namespace tavlo
