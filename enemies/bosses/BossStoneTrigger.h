#pragma once
// The stone boss's hit zone: a stomp or a fireball here is a hit on the boss.
#include "enemies/HeroHitTarget.h"
#include "engine/core/Object.h"

namespace tavlo {

class BossStone;

class BossStoneTrigger : public ComponentOf<BossStoneTrigger, HeroHitTarget> {
 public:
  Ref<BossStone> boss;

  Rank rank() const override { return Rank::BossStoneTrigger; }
  bool OnStomp(TavloPlayerController& hero) override;
  void OnCollisionEnter2D(const Collision2D& c) override;

  void Hurt();
};

}  // namespace tavlo
