#include "enemies/BossHand.h"

#include "core/GameData.h"
#include "enemies/BossRHINO.h"
#include "enemies/Bullet.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "hero/TavloPlayerController.h"
#include "level/LevelObjects.h"

namespace tavlo {

void BossHand::Start() {
  if (Transform* up = transform().parent()) boss = up->gameObject()->GetComponent<BossRHINO>();
}

void BossHand::OnTriggerEnter2D(Collider2D* otherCollider) {
  GameObject* other = otherCollider ? otherCollider->gameObject() : nullptr;
  BossRHINO* rhino = boss.get();
  if (!other || !rhino) return;
  if (other->tag != "TavloPlayer" || !rhino->Alive()) return;
  if (GameData::playerHasSheild) return rhino->ShieldKill();
  auto* hero = other->GetComponent<TavloPlayerController>();
  if (!hero || hero->immotal) return;
  if (GameData::playerHasMush || GameData::playerCanShoot)
    objects::ShrinkHero(hero);
  else
    objects::KillHero(hero);
}

bool BossHand::OnBulletHit(Bullet& ball, BulletContact contact) {
  if (contact != BulletContact::Trigger || !boss || ball.gameObject()->tag != "Bullet") return false;
  boss->FireballHit(ball, *this);
  return true;
}

void BossHand::Blink() {
  if (boss) StartCoroutine(boss->PartBlink(0.2f));
}

}  // namespace tavlo
