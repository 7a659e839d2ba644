/*
 * Runs a pursuer from FixedUpdate: it finds its target, checks that the hero can be chased, then
 * calls Shoot and Moving in turn. Shoot keeps its own timer and launches a bomb along the line to
 * the hero, while Moving sets the body's velocity and facing. The chase depends on a flag in
 * GameData, so one instance's sighting sets off the others.
 */
#include "enemies/EBomb.h"

#include <cmath>

#include "core/GameController.h"
#include "core/GameData.h"
#include "enemies/EDestroy.h"
#include "enemies/Enemy.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/MapHidden.h"
#include "hero/TavloPlayerController.h"
#include "level/LevelObjects.h"

namespace tavlo {

namespace {
using PS = TavloPlayerController::PlayerState;
constexpr float kDegrees = 57.29578f;

// Falls back to the shared instance when the transform is null or its object has no controller.
// That can be null too, so callers still check.
TavloPlayerController* HeroOn(const Transform* t) {
  auto* h = t ? t->gameObject()->GetComponent<TavloPlayerController>() : nullptr;
  return h ? h : TavloPlayerController::Instance.get();
}
}  // namespace

void EBomb::Start() {
  rig = GetComponent<Rigidbody2D>();
  speed = 0.8f * GameData::playerSpeed;
  if (Transform* hero = objects::Hero()) {
    trTargetFollow = hero;
    trTarget = hero;
  }
  sAnim = GetComponent<SkeletonAnimation>();
  if (trTarget) FlipX(transform().position().x > trTarget->position().x ? 1.f : -1.f);
}

void EBomb::FlipX(float n) {
  Vector3 s = transform().localScale();
  transform().SetLocalScale({n, s.y, s.z});
}

void EBomb::FixedUpdate() {
  // Start may have found no hero, so the lookup is repeated until it succeeds.
  if (!trTarget) {
    if (Transform* hero = objects::Hero()) trTargetFollow = trTarget = hero;
    if (!trTarget) return;
  }
  TavloPlayerController* hero = HeroOn(trTarget.get());
  if (!hero || hero->playerState == PS::DIE || hero->isMoveToCastle) return;
  const float dx = std::fabs(transform().position().x - trTarget->position().x);
  const bool noticed = dx < kNotice && hero->playerState != PS::MOVE_TO_CASTE;
  // Once the flag is set, distance no longer counts; a secret map stops the chase without clearing
  // the flag.
  if (!(noticed || GameData::hasDetectDragon) || GameData::inSecretMap) return;
  // Seen once, followed by every thrower of the level.
  GameData::hasDetectDragon = true;
  Shoot();
  Moving();
}

void EBomb::Shoot() {
  TavloPlayerController* hero = HeroOn(trTarget.get());
  const float dx = std::fabs(transform().position().x - trTarget->position().x);
  if (dx >= kRange || !hero || hero->isMoveToCastle) return;
  if (hero->hiddenMap && (hero->hiddenMap->checkSitSDowmTrunk || hero->hiddenMap->check)) return;
  // Time counts only while he is in range and not hidden, and is kept otherwise: 3 s gathered
  // before he hides leave 1 s afterwards.
  timeToShoot += Time::deltaTime;
  if (timeToShoot < kEvery) return;
  if (sAnim) sAnim->SetAnimation(0, shootAnimationName, true);
  Transform* muzzle = transform().GetChild(0);
  if (bullet) {
    GameObject* shot = Instantiate(bullet.get(), muzzle ? muzzle->position() : transform().position());
    const Vector3 s = shot->transform().position(), t = trTarget->position();
    const Vector2 aim = Vector2{t.x - s.x, t.y - s.y}.normalized();
    // A throw straight down gives -90 + 90 = 0 and one level towards positive x gives 90, which
    // suits a template that points down when unrotated.
    shot->transform().SetEulerZ(std::atan2(aim.y, aim.x) * kDegrees + 90);
    if (auto* body = shot->GetComponent<Rigidbody2D>()) body->AddForce({kForce * aim.x, kForce * aim.y});
    // A new bomb each time: it is destroyed when its 6 s are over.
    if (!shot->GetComponent<EDestroy>()) shot->AddComponent<EDestroy>();
  }
  timeToShoot = 0;
  if (sAnim) sAnim->SetAnimation(0, idleAnimationName, true);
}

void EBomb::Moving() {
  const float x = transform().position().x, heroX = trTargetFollow ? trTargetFollow->position().x : x;
  // Whole units: a gap of 1.9 becomes 1 and counts as reached, while 2.0 keeps it in pursuit.
  const int d = static_cast<int>(std::fabs(x - heroX));
  if (!rig) return;
  if (d > 1) {
    rig->SetVelocity({heroX > x ? speed : -speed, 0});
  } else {
    FlipX(x > heroX ? 1.f : -1.f);
    rig->SetVelocity({0, rig->velocity().y});
  }
}

void EBomb::OnTriggerEnter2D(Collider2D* other) {
  GameObject* g = other ? other->gameObject() : nullptr;
  if (!g || g->tag.find("Tavlo") == std::string::npos) return;
  // The tag test matches a part of the tag, so the object touched may be one without the
  // controller.
  auto* hero = g->GetComponent<TavloPlayerController>();
  if (!hero) hero = TavloPlayerController::Instance.get();
  if (!hero || hero->playerState == PS::DIE || GameData::playerHasSheild || hero->immotal) return;
  Enemy::HurtHero(hero, false);
}

}  // namespace tavlo
