#include "enemies/BossHead.h"

#include "core/GameData.h"
#include "enemies/BossRHINO.h"
#include "enemies/Bullet.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "hero/TavloPlayerController.h"
#include "level/LevelObjects.h"

namespace tavlo {

void BossHead::Start() {
  if (Transform* up = transform().parent()) boss = up->gameObject()->GetComponent<BossRHINO>();
}

void BossHead::OnTriggerEnter2D(Collider2D* otherCollider) {
  GameObject* other = otherCollider ? otherCollider->gameObject() : nullptr;
  BossRHINO* rhino = boss.get();
  if (!other || !rhino) return;
  if (other->tag != "TavloPlayer" || !rhino->Alive()) return;
  if (GameData::playerHasSheild) return rhino->ShieldKill();
  auto* hero = other->GetComponent<TavloPlayerController>();
  if (hero && !hero->immotal && !hero->isGrounded()) isHurt = true;
}

void BossHead::Update() {
  if (!isHurt) return;
  isHurt = false;
  BossRHINO* rhino = boss.get();
  if (!rhino) return;
  if (TavloPlayerController* hero = objects::HeroController()) hero->JumpEnemy();
  Log::Info("boss1");
  rhino->HurtRhino();
  GameData::scores += BossRHINO::kStompScore;
  rhino->isBlink = true;
  Blink();
}

bool BossHead::OnBulletHit(Bullet& ball, BulletContact contact) {
  if (contact != BulletContact::Trigger || !boss || ball.gameObject()->tag != "Bullet") return false;
  boss->FireballHit(ball, *this);
  return true;
}

void BossHead::Blink() {
  if (boss) StartCoroutine(boss->PartBlink(0.2f));
}

}  // namespace tavlo
