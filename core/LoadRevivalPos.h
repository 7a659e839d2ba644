#pragma once
// Holder of a level's revive markers (its children). So far only its fields; building the revive
// points from them comes with the revive screens.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace tavlo {

class LoadRevivalPos : public ComponentOf<LoadRevivalPos> {
 public:
  Ref<Transform> finish;
  Vector3 checkPoint;
  Vector2 startPosition;
  float middleTrunk = 0;
  static inline Ref<LoadRevivalPos> Instance;
};

}  // namespace tavlo
