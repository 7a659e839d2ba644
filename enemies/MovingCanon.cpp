/*
 * Aims a gun barrel each frame and launches shots from a pool that is built once, so firing
 * creates no objects. Start fills the pool, Update turns the barrel and runs the firing timer,
 * Shoot picks the next slot and ShootBullet relaunches that slot's object. When Start finds a part
 * lacking, the pool stays empty and Shoot does nothing.
 */
#include "enemies/MovingCanon.h"

#include <cmath>

#include "core/GameController.h"
#include "core/GameData.h"
#include "enemies/EDestroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "level/LevelObjects.h"

namespace tavlo {

namespace {
constexpr float kDegrees = 57.29578f;
}

Transform* MovingCanon::Muzzle() const {
  Transform* barrel = transform().GetChild(0);
  return barrel ? barrel->GetChild(0) : nullptr;
}

void MovingCanon::Start() {
  if (!trTarget)
    if (auto* gc = GameController::Instance.get()) trTarget = gc->gPlayer;
  Transform* muzzle = Muzzle();
  if (!muzzle || !gGunBarrel || !gBullet_) {
    Log::Error(Log::Cat("MovingCanon: '", gameObject()->name, "' lacks its ",
                        !gBullet_ ? "shot" : (!gGunBarrel ? "barrel" : "muzzle (child 0 of child 0)"),
                        "; it does not fire"));
    return;
  }
  vBulletPos = muzzle->position();
  ActivationBatch batch;
  for (int i = 0; i < kPool; ++i) {
    GameObject* shot = Instantiate(gBullet_.get(), vBulletPos);
    // A failed copy is skipped, so the pool can hold fewer than kPool shots; Shoot therefore wraps
    // on the vector's size.
    if (!shot) continue;
    auto* life = shot->GetComponent<EDestroy>();
    if (!life) life = shot->AddComponent<EDestroy>();
    life->pooled = true;
    EDestroy::Track(life);
    shot->SetActive(false);
    allBullets.emplace_back(shot);
  }
}

void MovingCanon::Update() {
  if (!trTarget)
    if (auto* gc = GameController::Instance.get()) trTarget = gc->gPlayer;
  Transform* target = trTarget.get();
  if (target && gGunBarrel) {
    const Vector3 b = gGunBarrel->position(), t = target->position();
    // The vector runs from target to barrel because the muzzle sits on the barrel's negative x
    // side: a target 3 to the left at the same height gives (3, 0), angle 0, and the unrotated
    // barrel already points left.
    vTargetAngel = {b.x - t.x, b.y - t.y, 0};
    rotation_z = std::atan2(vTargetAngel.y, vTargetAngel.x) * kDegrees;
    gGunBarrel->SetEulerZ(rotation_z);
  }
  Transform* hero = objects::Hero();
  if (hero && std::fabs(transform().position().x - hero->position().x) <= kRange) {
    // The timer counts only in range and keeps its value outside it: if the hero leaves at 1.5 s
    // and comes back, the shot follows 0.5 s later.
    timeShootAgain += Time::deltaTime;
    if (timeShootAgain >= timeToShoot) {
      isShoot = true;
      timeShootAgain = 0;
      Shoot();
    }
  }
  // A developer's key only: Space is the jump key of the desktop game.
  if (GameData::isDebugGame && Input::GetKeyDown(KeyCode::Space)) Shoot();
}

void MovingCanon::Shoot() {
  if (allBullets.empty()) return;
  // The index starts at -1, so the first shot uses slot 0; with five slots, 4 is followed by 0.
  bulletIndex += 1;
  if (bulletIndex >= static_cast<int>(allBullets.size())) bulletIndex = 0;
  ShootBullet();
}

void MovingCanon::ShootBullet() {
  isShoot = false;
  GameObject* shot = allBullets[static_cast<size_t>(bulletIndex)].get();
  Transform* muzzle = Muzzle();
  if (!shot || !muzzle) return;
  // A slot is reused in turn, even while its shot still flies: it starts again from the muzzle.
  shot->SetActive(false);
  shot->transform().SetPosition(muzzle->position());
  shot->SetActive(true);
  if (auto* life = shot->GetComponent<EDestroy>()) life->timeToHide = EDestroy::kLifetime;
  // Without a target the aim stays zero, so the shot appears at the muzzle with angle 0 and gets
  // no push.
  Vector2 aim{0, 0};
  if (Transform* target = trTarget.get()) {
    const Vector3 s = shot->transform().position(), t = target->position();
    aim = Vector2{t.x - s.x, t.y - s.y}.normalized();
  }
  shot->transform().SetEulerZ(std::atan2(aim.y, aim.x) * kDegrees);
  if (auto* body = shot->GetComponent<Rigidbody2D>()) {
    // From rest: what a shot kept from its last flight must not add to the new one.
    body->SetVelocity({0, 0});
    body->AddForce({kForce * aim.x, kForce * aim.y});
  }
}

}  // namespace tavlo
