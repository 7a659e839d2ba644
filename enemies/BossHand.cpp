/*
 * Turns touches and fireballs on one part of the rhino into calls on the BossRHINO of its parent,
 * which Start looks up; without that parent nothing here has an effect.
 */
#include "enemies/BossHand.h"

#include "core/GameData.h"
#include "enemies/BossRHINO.h"
#include "enemies/Bullet.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "hero/TavloPlayerController.h"
#include "level/LevelObjects.h"

namespace tavlo {

void BossHand::Start() { boss = BossRHINO::Of(*this); }

void BossHand::OnTriggerEnter2D(Collider2D* otherCollider) {
  // TouchedBy kills the rhino itself for a shielded hero and then gives none.
  TavloPlayerController* hero = boss ? boss->TouchedBy(otherCollider) : nullptr;
  if (!hero || hero->immotal) return;
  if (GameData::playerHasMush || GameData::playerCanShoot)
    objects::ShrinkHero(hero);
  else
    objects::KillHero(hero);
}

bool BossHand::OnBulletHit(Bullet& ball, BulletContact contact) {
  return boss && boss->FireballHit(ball, contact, *this);
}

void BossHand::Blink() {
  if (boss) StartCoroutine(boss->PartBlink(0.2f));
}

}  // namespace tavlo
