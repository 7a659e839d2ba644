#pragma once
// The rhino's head, a trigger on its first child: an airborne hero who touches it stomps the rhino
// (applied in the next frame); a shielded one kills it; a fireball hits it.
#include "enemies/BulletHitTarget.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace tavlo {

class BossRHINO;

class BossHead : public ComponentOf<BossHead>, public BulletHitTarget {
 public:
  Ref<BossRHINO> boss;
  bool isHurt = false;  // a stomp waiting for the next frame

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void Blink();
  // A fireball reaching the part's trigger.
  Rank bulletRank() const override { return Rank::Boss; }
  bool OnBulletHit(Bullet& ball, BulletContact contact) override;
};

}  // namespace tavlo
