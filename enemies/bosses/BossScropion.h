#pragma once
// The scorpion: it runs to and fro across its arena, turning at walls (not at those tagged with
// "Block"), and at every third turn charges at one and a half times its speed for 2 s. From its first
// charge on it keeps walking wherever the hero is.
#include "enemies/bosses/BossBase.h"

namespace tavlo {

class BossScropion : public ComponentOf<BossScropion, BossBase> {
 public:
  static constexpr float kChargeSeconds = 2;

  float countFlip = 0;
  float moveSpeedAttack = 0;
  float currentSpeed = 0;
  int countFlipBoss = 0;

  void Start() override;
  void Move() override;
  void Attack() override;
};

}  // namespace tavlo
