#pragma once
// Holder of a level's revive markers (its children). With the level's start and checkpoint they are
// the places a revived or replayed hero restarts from (GameData::GetClosestPos picks one).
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

  void Start() override;
  void OnDestroy() override;

  // Appends the start, the checkpoint and every marker to GameData::lstRevival and sorts it (right
  // end of the level first). The list is not emptied first: callers empty it after use.
  void LoadPosRevive();

  // The x that stands for the whole secret area: the middle of its trunk between the entrance pipe
  // and the exit once the hero came out through the pipe, else the exit itself.
  static float MiddleOfTrunk();

 private:
  void AddPoint(Vector3 p);
};

}  // namespace tavlo
