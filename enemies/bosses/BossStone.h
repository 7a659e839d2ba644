#pragma once
// The stone boss stands still and fights with objects: it rolls its stone along the ground at the
// hero every 3.5 s, and every second attack it leaps and drops its row of traps from above with a
// camera shake. It takes hits through its hit zone (BossStoneTrigger: stomps and fireballs) and
// through fireballs on its parts tagged "elementBossStone" (the event HurtBoss).
#include <vector>

#include "enemies/bosses/BossBase.h"
#include "engine/core/Transform.h"

namespace tavlo {

class Stone;

class BossStone : public ComponentOf<BossStone, BossBase> {
 public:
  static constexpr float kTrapGap = 0.7f;
  static constexpr float kTrapDrop = 10;

  Ref<Stone> stone;
  bool checkJump = false;
  float y = 0;
  float minDis = 0.7f;
  float maxDis = 1;
  Ref<Transform> posMin;
  Ref<Transform> posMax;
  std::vector<Ref<Rigidbody2D>> traps;
  int countAttack = 0;

  void Start() override;
  void Attack() override;
  void Move() override {}
  void Die() override;

  void SetAnimation(const std::string& anim, bool isStun);
  void JumpUp();
  void FallTrap();
  void SpawnTraps();
  void JumpBoss();
  Coroutine AttackPlayer();
  void EnableBox() {}
};

}  // namespace tavlo
