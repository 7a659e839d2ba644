/*
 * Answers a nearby hero by a timer: Update picks the next attack, and AttackByBullet or
 * AttackByLaser starts a coroutine that plays the animations and handles the shot or beam. The
 * objects for both are made once in Awake, then shown and hidden as needed. OnTriggerEnter2D
 * lowers two separate counters, and Update calls Die when either is used up. The attack coroutines
 * test isDie after their waits, so an attack under way can't play over the death animation.
 */
#include "enemies/BossGiantSnail.h"

#include <algorithm>
#include <cmath>

#include "core/GameController.h"
#include "core/GameData.h"
#include "core/SoundBase.h"
#include "enemies/Bullet.h"
#include "enemies/EDestroy.h"
#include "enemies/LaserBeam.h"
#include "enemies/SnailNew.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/TavloAction.h"
#include "hero/TavloPlayerController.h"
#include "level/LevelObjects.h"

namespace tavlo {

namespace {
using PS = TavloPlayerController::PlayerState;
constexpr float kRadToDeg = 57.29578f;
}  // namespace

// Either counter can end the fight, so the smaller share speaks for the boss: with 6 of 15
// fireballs and 4 of 5 snails left the bar is 0.4, not 0.8. The divisors are the counters'
// defaults and must change with them.
BossStatus::View BossGiantSnail::BossView() const {
  View v;
  v.kind = kind;
  v.state = isDie ? "die" : (isAttack ? "attack" : "idle");
  v.hitsLeft = std::min(totalHitByBullet, totalHitBySnail);
  v.hurtable = !isDie;
  v.fightStarted = shotsFired_ + lasersFired_ > 0;
  v.dead = isDie;
  // It has no bar on the HUD: the smaller share of hits left of its two counters.
  v.healthBar = std::max(0.f, std::min(totalHitByBullet / 15.f, totalHitBySnail / 5.f));
  return v;
}

void BossGiantSnail::Awake() {
  BossStatus::Join(this, this);
  if (gameObject()->isTemplate()) return;
  // The children are found by position: 0 is where the beam starts, 1 is the muzzle. The attack
  // routines count on the same order.
  Transform* origin = transform().GetChild(0);
  Transform* muzzle = transform().GetChild(1);
  if (gLaserBeam && origin) {
    ActivationBatch batch;
    gLazeBeamInstantiate = Instantiate(gLaserBeam.get(), origin->localPosition());
    gLazeBeamInstantiate->SetActive(false);
  }
  if (gBullet_ && muzzle) {
    for (auto& slot : allBullets) {
      ActivationBatch batch;
      GameObject* shot = Instantiate(gBullet_.get(), muzzle->position());
      // The shot's life and its hurt rule; kept for the next shot when it hides.
      EDestroy* life = shot->GetComponent<EDestroy>();
      if (!life) life = shot->AddComponent<EDestroy>();
      life->pooled = true;
      shot->SetActive(false);
      slot = shot;
    }
  }
}

void BossGiantSnail::Start() {
  if (GameController* gc = GameController::Instance.get()) trTarget = gc->gPlayer;
  if (!trTarget) trTarget = objects::Hero();
  sAnim = GetComponent<SkeletonAnimation>();
  wTimeShootLaser = WaitForSeconds{timeAttackByLaze};
}

void BossGiantSnail::Update() {
  GameController* gc = GameController::Instance.get();
  TavloPlayerController* hero = objects::HeroController();
  if ((gc && gc->isBossDie) || !hero || hero->playerState == PS::DIE) return;
  if (Vector3::Distance(transform().position(), hero->transform().position()) <= kActRange && !isDie) {
    // Stands still, without a reset, while the hero is out of range. With him near from the start,
    // shots come at 5 and 10 s and the laser at 15 s, after which shootByBullet is 0 again.
    timeAttackAgain += Time::deltaTime;
    if (timeAttackAgain >= timeDelayAttack) {
      isAttByLZ = Random::Range(0, 100) >= 50;
      isAttack = true;
      timeAttackAgain = 0;
      if (isTest) {
        AttackByBullet();
      } else if (shootByBullet < 2) {
        AttackByBullet();
        ++shootByBullet;
      } else {
        AttackByLaser();
        shootByBullet = 0;
      }
    }
  }
  // Tested outside the range check, so the last hit also counts from further than 10 units.
  if (totalHitByBullet <= 0 || totalHitBySnail <= 0) Die();
}

void BossGiantSnail::AttackByBullet() {
  // Starts at -1, so the first shot takes slot 0; after slot 4 it goes back to 0 and reuses that
  // shot, even one still in flight.
  bulletIndex = bulletIndex + 1 >= kPool ? 0 : bulletIndex + 1;
  SoundBase::Play(&SoundBase::giant_snail_Shoot);
  ++shotsFired_;
  StartCoroutine(ShotRoutine());
}

void BossGiantSnail::AttackByLaser() {
  SoundBase::Play(&SoundBase::giant_snail_Laze);
  ++lasersFired_;
  StartCoroutine(LaserRoutine());
}

void BossGiantSnail::GIant_Snail_Attack() {
  if (isAttByLZ)
    AttackByLaser();
  else
    AttackByBullet();
}

// Has to be called after PlayOnce, as it reads what is on track 0 now; with no skeleton or track
// the wait is 0.
float BossGiantSnail::CurrentLength() const {
  const TrackEntry* e = sAnim ? sAnim->GetCurrent(0) : nullptr;
  return e ? e->duration : 0;
}

void BossGiantSnail::PlayOnce(const std::string& name) {
  if (sAnim) sAnim->SetAnimation(0, name, false);
}

void BossGiantSnail::PlayLoop(const std::string& name) {
  if (sAnim) sAnim->SetAnimation(0, name, true);
}

Coroutine BossGiantSnail::ShotRoutine() {
  PlayOnce(shootBullet);
  GameObject* shot = allBullets[static_cast<size_t>(bulletIndex)].get();
  Transform* muzzle = transform().GetChild(1);
  if (shot && muzzle) {
    shot->transform().SetPosition(muzzle->position());
    shot->SetActive(true);
    Vector2 dir = trTarget ? Vector2(trTarget->position() - muzzle->position()) : Vector2{-1, 0};
    // A hero exactly at the muzzle gives no direction: the shot then goes nowhere.
    const float len = dir.magnitude();
    dir = len > 0 ? dir / len : Vector2{0, 0};
    // The 90 fits the angle to the shot's own zero: a shot straight down (-90) gets 0, one to the
    // left (180) gets 270.
    shot->transform().SetEulerZ(std::atan2(dir.y, dir.x) * kRadToDeg + 90);
    if (auto* rb = shot->GetComponent<Rigidbody2D>()) {
      // A pooled shot keeps nothing of its last flight.
      rb->SetVelocity({0, 0});
      rb->AddForce(dir * kShotForce);
    }
  }
  co_await WaitForSeconds{CurrentLength()};
  if (isDie) co_return;
  PlayLoop(idle);
  isAttack = false;
}

// Runs in three stages: the charge lasts as long as its animation, the beam timeAttackByLaze
// seconds, and the ending as long as its own animation. gVoOc stays on through all three.
Coroutine BossGiantSnail::LaserRoutine() {
  PlayOnce(beginAttackLZ);
  if (gVFXBegining) gVFXBegining->SetActive(true);
  if (gVoOc) gVoOc->SetActive(true);
  co_await WaitForSeconds{CurrentLength()};
  // A snail that died while charging fires nothing.
  if (isDie) co_return;
  if (gVFXBegining) gVFXBegining->SetActive(false);
  if (gVFXStart) gVFXStart->SetActive(true);
  PlayLoop(shootLaze);
  GameObject* beam = gLazeBeamInstantiate.get();
  if (beam) {
    if (Transform* origin = transform().GetChild(0)) beam->transform().SetPosition(origin->position());
    beam->SetActive(true);
  }
  co_await WaitForSeconds{timeAttackByLaze};
  // Comes before the isDie test, so that the beam is put away and reset even if the snail died
  // while it was on.
  if (beam) {
    beam->SetActive(false);
    if (auto* laser = beam->GetComponent<LaserBeam>()) laser->ResetPos();
  }
  if (gVFXStart) gVFXStart->SetActive(false);
  if (isDie) co_return;
  PlayOnce(endAttackLZ);
  co_await WaitForSeconds{CurrentLength()};
  if (gVoOc) gVoOc->SetActive(false);
  if (isDie) co_return;
  PlayLoop(idle);
  isAttack = false;
}

void BossGiantSnail::OnTriggerEnter2D(Collider2D* otherCollider) {
  GameObject* other = otherCollider ? otherCollider->gameObject() : nullptr;
  if (!other) return;
  // A snail dropped by the enemy hole carries a switched-off SnailNew: it counts too.
  if (other->GetComponent<SnailNew>()) {
    Giant_Snail_Hurt();
    --totalHitBySnail;
    SoundBase::Play(&SoundBase::giant_snail_Hurt);
    other->SetActive(false);
    return;
  }
  if (Bullet* ball = other->GetComponent<Bullet>()) {
    Giant_Snail_Hurt();
    // Has to be read before Explode, which could itself make the ball count as spent. A spent ball
    // still makes the snail blink but costs no hit.
    const bool live = other->activeSelf() && !ball->done();
    ball->Explode();
    if (!live) return;
    SoundBase::Play(&SoundBase::killed_by_bullet);
    SoundBase::Play(&SoundBase::giant_snail_Hurt);
    --totalHitByBullet;
    ball->Stop();
  }
}

void BossGiantSnail::Giant_Snail_Hurt() { StartCoroutine(HurtBlink(0.1f)); }

// Alpha goes 0.5, 1, 0.5 and back to 1 in 0.3 s. Hits during the blink count too.
Coroutine BossGiantSnail::HurtBlink(float step) {
  for (float a : {0.5f, 1.f, 0.5f}) {
    if (sAnim) sAnim->color.a = a;
    co_await WaitForSeconds{step};
  }
  if (sAnim) sAnim->color.a = 1;
}

Coroutine BossGiantSnail::AttackDoubleBullet(float delay) {
  AttackByBullet();
  co_await WaitForSeconds{delay};
  AttackByBullet();
}

void BossGiantSnail::Die() {
  if (isDie) return;
  GameController* gc = GameController::Instance.get();
  if (gc) gc->isBossDie = true;
  PlayOnce(anmDie);
  if (gLazeBeamInstantiate) gLazeBeamInstantiate->SetActive(false);
  isDie = true;
  SoundBase::PlayEffect(&SoundBase::giant_snail_Die);
  // The level ends here: its stars, the star total and the score statistic are stored, and the hero
  // is out of harm's way (shots still in flight cannot kill him in the next 2 s).
  if (TavloPlayerController* hero = objects::HeroController()) hero->isMoveToCastle = true;
  if (gc) {
    gc->SetNextLevel();
    if (gc->gGameGUI) gc->gGameGUI->SetActive(false);
  }
  Ref<BossGiantSnail> self = this;
  // The Ref is passed as an argument, not captured: the lambda object is gone at the end of this
  // statement, while a coroutine's parameters live on in its frame over the 2 s wait.
  StartCoroutine([](Ref<BossGiantSnail> me) -> Coroutine {
    co_await WaitForSeconds{2.f};
    if (!me) co_return;
    // Added before SetStarFinish, so the 5000 points are in the score when the results are stored.
    GameData::scores += kDeathScore;
    if (TavloAction* action = TavloAction::instance.get()) action->SetStarFinish();
    if (GameController* g = GameController::Instance.get()) g->ShowDialogLevelComplete();
  }(self));
}

}  // namespace tavlo
