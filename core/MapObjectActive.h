#pragma once
// Marker the level loader puts on everything it spawns; objects set isActive once they are used.
#include "engine/core/Component.h"

namespace tavlo {

class MapObjectActive : public ComponentOf<MapObjectActive> {
 public:
  bool isActive = false;
  bool isEnemy = false;

  void Start() override;
};

}  // namespace tavlo
