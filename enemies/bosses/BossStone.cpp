/*
 * Runs the stone boss's fight as a chain of timed steps. The MeetPlayer event starts the first
 * attack, each attack sends the stone rolling a second later, and the stone, once back, calls
 * Attack again. Every second attack also goes through JumpUp, FallTrap and SpawnTraps, which drop
 * the traps and hang them up again.
 */
#include "enemies/bosses/BossStone.h"

#include "core/EventDispatcher.h"
#include "core/Helper.h"
#include "enemies/bosses/Stone.h"
#include "engine/anim/Tween.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/CameraFollow.h"

namespace tavlo {

void BossStone::Start() {
  EventDispatcherExtension::RegisterListener(this, EventID::MeetPlayer, [this](const std::any&) { Attack(); });
  // The first trap's height serves the whole row: the fall ends 10 below it and the reset brings
  // the traps back to it.
  if (!traps.empty() && traps[0]) y = traps[0]->transform().position().y;
  if (sAnim) sAnim->SetAnimation(0, idle, true);
  EventDispatcherExtension::RegisterListener(this, EventID::HurtBoss, [this](const std::any&) { Hurt(); });
}

void BossStone::SetAnimation(const std::string& anim, bool isStun) {
  if (sAnim) sAnim->SetAnimation(0, anim, isStun);
}

void BossStone::Attack() {
  // With no hits left the chain ends here: the stone's next call starts nothing.
  if (totalHit <= 0) return;
  SetAnimation(attack, false);
  ++countAttack;
  StartCoroutine(Helper::StartAction(
      [self = Ref<BossStone>(this)] {
        if (self && self->stone) self->stone->MoveStone();
      },
      1.f));
  // Counted from the second attack, the stone rolls at 1 s, the leap comes at 2 s, the traps fall
  // at 3 s and are rehung at 4.5 s.
  if (countAttack >= 2) {
    StartCoroutine(Helper::StartAction(
        [self = Ref<BossStone>(this)] {
          if (self) self->JumpUp();
        },
        2.f));
    countAttack = 0;
  }
}

void BossStone::JumpUp() {
  SetAnimation(jumpUp, false);
  StartCoroutine(Helper::StartAction(
      [self = Ref<BossStone>(this)] {
        if (self) self->FallTrap();
      },
      1.f));
}

void BossStone::FallTrap() {
  for (auto& t : traps)
    if (Rigidbody2D* trap = t.get()) Tween::MoveY(trap->gameObject(), y - kTrapDrop, 1.f);
  if (CameraFollow* cam = CameraFollow::Instance.get()) StartCoroutine(cam->Shake(0.2f, 0.2f));
  StartCoroutine(Helper::StartAction(
      [self = Ref<BossStone>(this)] {
        if (self) self->SpawnTraps();
      },
      1.5f));
}

void BossStone::SpawnTraps() {
  float x = posMin ? posMin->position().x : transform().position().x;
  for (auto& t : traps) {
    Rigidbody2D* trap = t.get();
    if (!trap) continue;
    Tween::Kill(trap->gameObject());
    trap->SetGravityScale(0);
    trap->SetIsKinematic(true);
    // The steps add up, so the row keeps its order: with maxDis at 0.5 each is 0.7 to 1.2, and six
    // traps end 4.2 to 7.2 right of posMin.
    x += kTrapGap + Random::Range(0.f, maxDis);
    Vector3 p = trap->transform().position();
    trap->transform().SetPosition({x, y, p.z});
  }
}

void BossStone::JumpBoss() { PlayAnimation(jumpUp, false); }

Coroutine BossStone::AttackPlayer() {
  if (checkJump) co_return;
  co_await WaitForSeconds(1.f);
  Attack();
}

void BossStone::Die() {
  if (died()) return;
  BossBase::Die();
  Physics2D::IgnoreLayerCollision(kLayerHero, kLayerLive, true);
  state = StateBoss::die;
  if (Stone* s = stone.get())
    if (s->circle) s->circle->SetEnabled(false);
  for (auto& t : traps) {
    Rigidbody2D* trap = t.get();
    if (!trap) continue;
    if (auto* box = trap->GetComponent<BoxCollider2D>()) box->SetEnabled(false);
    // Stops a trap in mid-fall, so it fades where it is.
    Tween::Kill(trap->gameObject());
    if (auto* sr = trap->GetComponent<SpriteRenderer>()) Tween::Fade(sr, Color{1, 1, 1, 0}, 1.f);
  }
  StartCoroutine(Helper::StartAction(
      [self = Ref<BossStone>(this)] {
        if (self && self->sAnim) Destroy(self->sAnim.get());
      },
      2.f));
}

}  // namespace tavlo
