/*
 * Turns the base's repeated Move calls into one endless attack loop. The first Move fires an
 * opening shot and starts AttackCycle, which then moves the boss with tweens and times each step
 * with fixed waits. Its shots go through Shoot, which turns the boss towards the hero and leaves
 * the angle in `rotation_z` for the head. `cycleCount` picks the kind of attack.
 */
#include "enemies/bosses/BossDeepFire.h"

#include <cmath>

#include "core/GameController.h"
#include "core/Helper.h"
#include "enemies/EDestroy.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"

namespace tavlo {

void BossDeepFire::Start() {
  if (sAnim) sAnim->SetAnimation(0, idle, true);
  posYstart = transform().position().y;
  // The x scale at the start is kept as the left-facing one; CheckFlip only changes its sign.
  localScale = transform().localScale().x;
  if (moveSpeed == 0) moveSpeed = 4;
}

Vector2 BossDeepFire::HeroPosition() const {
  GameController* gc = GameController::Instance.get();
  if (gc && gc->gPlayer) return gc->gPlayer->position();
  return transform().position();
}

void BossDeepFire::Move() {
  // The base calls this every frame near the hero; the flag lets one loop start, not one per
  // frame.
  if (check) return;
  if (sAnim) sAnim->SetAnimation(0, shoot1, false);
  StartCoroutine(Helper::StartAction(
      [self = Ref<BossDeepFire>(this)] {
        // The hero's position is read when the shot is due, so it aims at where he is after the
        // 0.5 s.
        if (self) self->Shoot(self->HeroPosition());
      },
      0.5f));
  check = true;
  Log::Info("Move boss");
  StartCoroutine(AttackCycle());
}

void BossDeepFire::CheckFlip() {
  Vector3 s = transform().localScale();
  s.x = transform().position().x > HeroPosition().x ? localScale : -localScale;
  transform().SetLocalScale(s);
}

void BossDeepFire::Shoot(Vector2 target) {
  // Turned before the muzzle is read, so a muzzle mounted on the boss is taken from its new side.
  CheckFlip();
  GameObject* tmpl = fire.get();
  if (!tmpl || !posFire) return;
  const Vector3 muzzle = posFire->position();
  GameObject* shot = Instantiate(tmpl, muzzle);
  if (!shot) return;
  shot->AddComponent<EDestroy>();
  // A target on the muzzle itself gives no direction: the shot then stays where it is made.
  const Vector2 d = target - Vector2{muzzle.x, muzzle.y};
  const Vector2 dir = d.sqrMagnitude() > 0 ? d.normalized() : Vector2{};
  // Radians to degrees: a shot straight left, direction (-1, 0), gives 180.
  rotation_z = std::atan2(dir.y, dir.x) * 57.29578f;
  shot->transform().SetEulerZ(rotation_z);
  if (auto* rb = shot->GetComponent<Rigidbody2D>()) rb->AddForce(dir * kShotForce);
  ++count;
  shot->name = std::to_string(count);
}

void BossDeepFire::ShootThree() {
  if (!posFire) return;
  const Vector3 p = posFire->position();
  // The side targets' height comes from the muzzle's x: at x 50.7 it is 50 / -25.33, about -1.97,
  // with targets at x 40.7 and 60.7. The middle shot goes straight up.
  const float k = std::trunc(p.x) / kSpreadDivisor;
  Shoot({p.x - 10, k});
  Shoot({p.x, p.y + 10});
  Shoot({p.x + 10, k});
}

Coroutine BossDeepFire::AttackCycle() {
  while (state != StateBoss::die) {
    if (posHead) posHead->transform().SetLocalEulerZ(30);
    co_await WaitForSeconds(0.5f);
    if (sAnim) sAnim->SetAnimation(0, idle, true);
    temp = cycleCount;
    ++cycleCount;
    co_await WaitForSeconds(1.f);
    // A missing marker is replaced by the boss's own x; with both missing it dives and climbs on
    // the spot.
    const float targetX = Random::Range(posMin ? posMin->position().x : transform().position().x,
                                        posMax ? posMax->position().x : transform().position().x);
    if (sAnim) sAnim->SetAnimation(0, down, false);
    if (posDown) Tween::MoveY(gameObject(), posDown->position().y, 1.f / speedMoveY);
    co_await WaitForSeconds(1.f);
    const float distance = std::fabs(targetX - transform().position().x);
    // At speed 4 a glide of 6 units takes 1.5 s; up to 8 units fit into the 2 s wait before the
    // shadow is placed.
    Tween::MoveX(gameObject(), targetX, moveSpeed > 0 ? distance / moveSpeed : 0.f);
    co_await WaitForSeconds(2.f);
    if (GameObject* shadow = spriteShadow.get()) {
      Vector3 s = shadow->transform().position();
      s.x = transform().position().x;
      shadow->transform().SetPosition(s);
      shadow->SetActive(true);
    }
    co_await WaitForSeconds(1.f);
    if (sAnim) sAnim->SetAnimation(0, up, false);
    CheckFlip();
    // The count was raised above: passes 1 and 2 fire one aimed shot, pass 3 fires the spread and
    // resets it to 0.
    if (cycleCount < 3) {
      Tween::MoveY(gameObject(), posYstart, 1.f / speedMoveY);
      co_await WaitForSeconds(0.3f);
      if (spriteShadow) spriteShadow->SetActive(false);
      co_await WaitForSeconds(1.f);
      if (sAnim) sAnim->SetAnimation(0, shoot1, false);
      co_await WaitForSeconds(0.3f);
      Shoot(HeroPosition());
      // Shots to the left are folded back for the head: 150 degrees becomes 30, while 20 stays 20.
      if (posHead) posHead->transform().SetLocalEulerZ(std::fabs(rotation_z) < 90 ? rotation_z : 180 - rotation_z);
    } else {
      Tween::MoveY(gameObject(), posShootThree ? posShootThree->position().y : posYstart, 1.f / speedMoveY);
      co_await WaitForSeconds(0.3f);
      if (spriteShadow) spriteShadow->SetActive(false);
      co_await WaitForSeconds(1.f);
      if (sAnim) sAnim->SetAnimation(0, shoot2, false);
      co_await WaitForSeconds(0.3f);
      ShootThree();
      co_await WaitForSeconds(2.f);
      cycleCount = 0;
      co_await NextFrame{};
    }
  }
}

}  // namespace tavlo
