#pragma once
// The rhino's hand, a trigger on its second child: it hurts the hero who touches it, in the air or
// on the ground; a shielded hero kills the rhino; a fireball hits it.
#include "enemies/BulletHitTarget.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tavlo {

class BossRHINO;

class BossHand : public ComponentOf<BossHand>, public BulletHitTarget {
 public:
  Ref<BossRHINO> boss;

  void Start() override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void Blink();
  // A fireball reaching the part's trigger.
  Rank bulletRank() const override { return Rank::Boss; }
  bool OnBulletHit(Bullet& ball, BulletContact contact) override;
};

}  // namespace tavlo
