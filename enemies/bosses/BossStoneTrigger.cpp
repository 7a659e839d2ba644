/*
 * Passes hits on this zone to the boss: OnStomp for the hero's stomp, the collision handler for
 * objects tagged "Bullet", both through Hurt, which does nothing without a boss.
 */
#include "enemies/bosses/BossStoneTrigger.h"

#include "enemies/bosses/BossStone.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collision2D.h"
#include "hero/TavloPlayerController.h"

namespace tavlo {

void BossStoneTrigger::Hurt() {
  if (BossStone* b = boss.get()) b->Hurt();
}

bool BossStoneTrigger::OnStomp(TavloPlayerController& hero) {
  hero.JumpEnemy();
  Hurt();
  return true;
}

void BossStoneTrigger::OnCollisionEnter2D(const Collision2D& c) {
  GameObject* other = c.gameObject;
  if (!other || !other->CompareTag("Bullet")) return;
  if (auto* anim = other->GetComponent<Animator>()) anim->Play("Explosive_Bullet");
  Hurt();
}

}  // namespace tavlo
