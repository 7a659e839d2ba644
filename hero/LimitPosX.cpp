#include "hero/LimitPosX.h"

#include "core/GameData.h"
#include "engine/core/GameObject.h"

namespace tavlo {

void LimitPosX::Awake() {
  if (isMax) {
    GameData::maxX = transform().position().x;
    GameData::trMaxX = &transform();
  } else {
    GameData::minX = transform().position().x;
  }
}

}  // namespace tavlo
