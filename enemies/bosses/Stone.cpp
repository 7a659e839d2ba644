/*
 * Rolls the stone and keeps the boss's attacks going. MoveStone shows it and starts the roll;
 * SpawnStone later hides it, puts it back and, after a further wait, calls the boss's Attack,
 * which leads to MoveStone again. The circle is switched on for the roll and off at the reset, so
 * the waiting stone hits nobody.
 */
#include "enemies/bosses/Stone.h"

#include "core/GameData.h"
#include "core/Helper.h"
#include "enemies/bosses/BossStone.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "hero/FunctionItem.h"
#include "hero/PlayerDie.h"
#include "hero/TavloPlayerController.h"

namespace tavlo {

void Stone::Start() {
  const Vector3 p = transform().position();
  startPos = {p.x, p.y};
  startRot = {0, 0, transform().eulerZ()};
  circle = GetComponent<CircleCollider2D>();
  sprite = GetComponent<SpriteRenderer>();
}

void Stone::MoveStone() {
  if (BossStone* b = boss.get())
    if (b->sAnim) b->sAnim->SetAnimation(0, b->idle, true);
  if (sprite) sprite->SetEnabled(true);
  if (circle) circle->SetEnabled(true);
  Tween::MoveX(gameObject(), -kRollDistance, kRollSeconds, TweenSpace::World, true);
  transform().SetEulerZ(transform().eulerZ() + 1);
  StartCoroutine(Helper::StartAction(
      [self = Ref<Stone>(this)] {
        if (self) self->SpawnStone();
      },
      kResetAfter));
}

void Stone::SpawnStone() {
  // Ends the roll first, so that it cannot pull the stone away from its start again.
  Tween::Kill(gameObject());
  transform().SetEulerZ(startRot.z);
  const Vector3 p = transform().position();
  transform().SetPosition({startPos.x, startPos.y, p.z});
  if (sprite) sprite->SetEnabled(false);
  if (circle) circle->SetEnabled(false);
  StartCoroutine(Helper::StartAction(
      [self = Ref<Stone>(this)] {
        if (self && self->boss) self->boss->Attack();
      },
      kNextAttackAfter));
}

void Stone::OnTriggerEnter2D(Collider2D* otherCollider) {
  GameObject* other = otherCollider ? otherCollider->gameObject() : nullptr;
  if (!other) return;
  TavloPlayerController* hero = TavloPlayerController::Instance.get();
  if (other->name == "TavloPlayer" && hero && hero->playerState != TavloPlayerController::PlayerState::DIE &&
      !hero->immotal) {
    // A hero with mush or shots goes to ShrinkHero; with neither, a shield spares him, and without
    // one he dies.
    if (GameData::playerHasMush || GameData::playerCanShoot) {
      BossBase::ShrinkHero(*hero);
    } else if (!GameData::playerHasSheild) {
      Tween::Kill(gameObject());
      if (hero->playerDie) hero->playerDie->Die();
      // The stone stays where it hit him until the reset, and its circle stays off until the next
      // roll.
      if (circle) circle->SetEnabled(false);
    }
  }
  // Only the ball itself: a copy under another name flies through.
  if (other->name == "Bullet") {
    if (auto* anim = other->GetComponent<Animator>()) anim->Play("Explosive_Bullet");
    // Only the collider goes, leaving the object to play its explosion.
    Destroy(otherCollider);
  }
}

}  // namespace tavlo
