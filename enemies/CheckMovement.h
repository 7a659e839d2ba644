#pragma once
// A marker on a child of a general enemy: it picks its probe mask and frog reach when it starts;
// nothing else reads them.
#include "engine/core/Component.h"
#include "engine/physics/RaycastHit2D.h"

namespace tavlo {

class CheckMovement : public ComponentOf<CheckMovement> {
 public:
  int lsma = 0, lmPlayer = 0, lmTurnBack = 0, lmEnemy = 0;
  bool isCheckMoveLeft = false, isCheckMoveRight = false, isCheckUp = false, isCheckAhead = false,
       isCheckDownAhead = false, isCheckDownBack = false;
  RaycastHit2D hitDownAhead, hitDownBack;
  bool isBossCheckTurnBack = false;
  int lmUse = 0;
  bool isCheck = true;
  bool isEnemyTurnBack = false;
  float distanceFrog = 0;

  void Start() override;
};

}  // namespace tavlo
