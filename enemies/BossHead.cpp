/*
 * Makes an airborne hero's touch a stomp in two stages: the trigger only raises isHurt, and the
 * next Update takes one hit off the parent BossRHINO, adds the score and starts the blink.
 */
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

void BossHead::Start() { boss = BossRHINO::Of(*this); }

void BossHead::OnTriggerEnter2D(Collider2D* otherCollider) {
  TavloPlayerController* hero = boss ? boss->TouchedBy(otherCollider) : nullptr;
  if (hero && !hero->immotal && !hero->isGrounded()) isHurt = true;
}

void BossHead::Update() {
  if (!isHurt) return;
  // Touches that arrive before one Update share the flag, so they cost the rhino a single hit.
  isHurt = false;
  BossRHINO* rhino = boss.get();
  if (!rhino) return;
  if (TavloPlayerController* hero = objects::HeroController()) hero->JumpEnemy();
  Log::Info("boss1");
  rhino->HurtRhino();
  GameData::scores += BossRHINO::kStompScore;
  // PartBlink clears it when the blink ends.
  rhino->isBlink = true;
  Blink();
}

bool BossHead::OnBulletHit(Bullet& ball, BulletContact contact) {
  return boss && boss->FireballHit(ball, contact, *this);
}

void BossHead::Blink() {
  if (boss) StartCoroutine(boss->PartBlink(0.2f));
}

}  // namespace tavlo
