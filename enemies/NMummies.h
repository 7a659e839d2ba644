#pragma once
// The mummy: once the camera has come within 12 units it walks (towards negative x at x scale 1) and
// turns at walls, at ledges and at other enemies: any of another name, or a mummy from another
// release of the box (another id).
#include <string>

#include "enemies/EnemyBase.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/BoxCollider2D.h"

namespace tavlo {

class NMummies : public ComponentOf<NMummies, EnemyBase> {
 public:
  Ref<BoxCollider2D> box;
  Ref<SkeletonAnimation> anim;
  Ref<SkeletonAnimation> animBox;
  std::string idle = "idle", move = "move", die = "die";
  float speedMove = 1;
  int flip = 1;
  int lmEnemy = 0, lmMap = 0;
  bool meetPlayer = false;
  int id = 0;
  int score = 100;

  void Start() override;
  void Update() override;
  void Die() override;

  void MoveEnemy();
  void CheckMoveBack();
};

}  // namespace tavlo
