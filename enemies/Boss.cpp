/*
 * Works from two sides: FixedUpdate moves the boss while a living hero is near, and the contact
 * handlers at the end turn stomps, fireballs and touches into hits or deaths. Hits go through
 * BossHurt, which counts totalHit down, starts the blink and, with none left, calls Die a second
 * later. A shielded hero skips the count and reaches Die or Die2 directly. Both deaths share
 * died_, so the score and the level's end come once.
 */
#include "enemies/Boss.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/GameController.h"
#include "core/GameData.h"
#include "core/Helper.h"
#include "enemies/Bullet.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/TavloAction.h"
#include "hero/TavloPlayerController.h"
#include "hero/TestControllEditor.h"
#include "level/LevelObjects.h"

namespace tavlo {

namespace {
using PS = TavloPlayerController::PlayerState;
constexpr int kLayerEnemy = 12;
constexpr int kLayerFireball = 9;
constexpr float kBlinkStep = 0.2f;
constexpr float kSpiderJumpEvery = 5;
constexpr float kSpiderJumpReach = 3;

bool Powered() { return GameData::playerHasMush || GameData::playerCanShoot; }
}  // namespace

void Boss::Awake() { BossStatus::Join(this, this); }

BossStatus::View Boss::BossView() const {
  // Indexed by the value of boss_State, so the names must stay in the order of BOSS_STATE.
  static const char* const kStates[] = {"NORMAL", "RUNNING", "DIE", "ATTACK", "DIE2"};
  View v;
  v.kind = kind;
  v.state = kStates[static_cast<int>(boss_State)];
  v.hitsLeft = totalHit;
  v.hurtable = !isBlink;
  v.fightStarted = GameController::Instance && GameController::Instance->isMeetBoss;
  v.dead = died_;
  // It has no bar on the HUD: the share of its hits left.
  v.healthBar = startHit_ > 0 ? std::max(0.f, static_cast<float>(totalHit) / static_cast<float>(startHit_)) : 0.f;
  return v;
}

void Boss::Start() {
  Instance_ = this;
  flip_ = 1;
  boss_State = BOSS_STATE::RUNNING;
  anim = GetComponent<Animator>();
  rig_ = GetComponent<Rigidbody2D>();
  box_ = GetComponent<BoxCollider2D>();
  sprite_ = GetComponent<SpriteRenderer>();
  // The swoops on level 60 take y and z from this starting point, so the height doesn't drift from
  // pass to pass.
  curPos = transform().position();
  // The full bar is what totalHit holds now, so it has to be set before Start: with 8 here and 2
  // left later, BossView gives 0.25.
  startHit_ = totalHit;
  vDes = curPos + Vector3{4, 0, 0};
  // What is dead no longer touches the hero.
  Physics2D::IgnoreLayerCollision(kLayerHero, kLayerDead, true);
}

void Boss::FixedUpdate() {
  TavloPlayerController* hero = objects::HeroController();
  if (!hero || hero->playerState == PS::DIE) return;
  // Out of range the spider's jump timer stands still too, but a hop already begun goes on in its
  // coroutine.
  if (Vector3::Distance(transform().position(), hero->transform().position()) > kActRange ||
      boss_State == BOSS_STATE::DIE)
    return;
  if (GameController* gc = GameController::Instance.get()) gc->isMeetBoss = true;

  if (bossType == BOSS_TYPE::BOSS1) SpiderWalk();
  if (bossType == BOSS_TYPE::BOSS3 && GameData::level == 60) {
    // Asked for in each step, but StartHop ignores it until the last swoop is over. x_ starts at
    // -1: from x 20 the first swoop aims at 14, then x_ becomes 1 and the next aims 6 to the
    // right.
    const Vector3 p = transform().position();
    StartHop({p.x + 6.f * static_cast<float>(x_), curPos.y, curPos.z}, 2.5f, true);
  }
  if (bossType == BOSS_TYPE::BOSS1) SpiderJumpCheck();
  if (bossType == BOSS_TYPE::BOSS0) {
    snowManTimeAtt += Time::deltaTime;
    if (snowManTimeAtt >= 2) snowManTimeAtt = 0;
    return;
  }
  if (anim) anim->SetBool("isDie", totalHit < 1);
}

void Boss::SpiderWalk() {
  const Vector3 p = transform().position();
  const float sx = transform().localScale().x;
  // Looks for a wall just ahead of the way the boss faces. At x 10 and scale 1 (facing left) the
  // line runs from 9.2 to 8.9; at scale -1 it runs from 10.8 to 11.1.
  isBossCheckTurnBack =
      static_cast<bool>(Physics2D::Linecast({p.x - 0.8f * sx, p.y - 0.3f}, {p.x - 1.1f * sx, p.y - 0.3f}, lmTurnBack));
  if (isBossCheckTurnBack) {
    x = -x;
    flip_ = -flip_;
    Flip(flip_, 1);
  }
  if (countAttack >= 4) {
    countAttack = 0;
    speed *= 1.5f;
    if (anim) anim->SetBool("isAttack", true);
  }
  if (!rig_) return;
  if (flip_ == -1)
    rig_->SetVelocity({speed, 0});
  else if (flip_ == 1)
    rig_->SetVelocity({-speed, 0});
}

void Boss::SpiderJumpCheck() {
  spriderBossTimeAtt += Time::deltaTime;
  TavloPlayerController* hero = objects::HeroController();
  // The timer isn't reset while the hero is out of reach, so after 5 s the jump comes as soon as
  // he is within 3 units.
  if (spriderBossTimeAtt < kSpiderJumpEvery || hopping || !hero) return;
  const Vector3 p = transform().position();
  if (Vector3::Distance(p, hero->transform().position()) > kSpiderJumpReach) return;
  flip_ = p.x > hero->transform().position().x ? 1.f : -1.f;
  Flip(flip_, 1);
  if (anim) anim->SetBool("isAttack", true);
  boss_State = BOSS_STATE::ATTACK;
  // Flip has just turned the boss to the hero, so the scale tells his side: a hero to the left
  // gives scale 1 and a jump of -1.5.
  const float dx = transform().localScale().x > 0 ? -1.5f : 1.5f;
  StartHop({p.x + dx, p.y + 1.5f, p.z}, 1.05f, false);
  spriderBossTimeAtt = 0;
}

void Boss::StartHop(Vector3 destination, float duration, bool swoop) {
  if (hopping) return;
  hopping = true;
  StartCoroutine(Hop(destination, duration, swoop));
}

// Moves in a straight line with half a sine wave added: the offset is 0 at both ends and hopHeight
// halfway, downwards for a swoop. With duration 2.5, t is 0.5 after 1.25 s and the offset is 0.55.
Coroutine Boss::Hop(Vector3 destination, float duration, bool swoop) {
  const Vector3 start = transform().position();
  float t = 0;
  while (t <= 1) {
    const float arc = std::sin(std::numbers::pi_v<float> * t) * hopHeight;
    Vector3 p = start + (destination - start) * t;
    p.y += swoop ? -arc : arc;
    transform().SetPosition(p);
    t += Time::deltaTime / duration;
    co_await NextFrame{};
  }
  if (swoop) {
    flip_ = -flip_;
    Flip(flip_, 1);
  }
  // hopping stays true through this rest, so the next hop can't start before it ends.
  co_await WaitForSeconds{0.4f};
  hopping = false;
  if (swoop) {
    x_ = -x_;
  } else {
    // Cleared again because the timer can run on during the hop; the next jump is then at least 5
    // s from now.
    spriderBossTimeAtt = 0;
    if (anim) anim->SetBool("isAttack", false);
    boss_State = BOSS_STATE::RUNNING;
  }
}

// Keeps flip_ and the x scale equal, which the walk relies on: flip_ picks the velocity, the scale
// picks the side SpiderWalk probes.
void Boss::Flip(float f, float xx) {
  flip_ = f * xx;
  Vector3 s = transform().localScale();
  s.x = f * xx;
  transform().SetLocalScale(s);
}

void Boss::BossTurnBack() {
  flip_ = -flip_;
  Flip(flip_, 1);
}

void Boss::SpiderBossFlip(float f) {
  Vector3 s = transform().localScale();
  s.x = f;
  transform().SetLocalScale(s);
}

int Boss::GetHitByLevel() {
  switch (GameData::level) {
    case 10:
      return 2;
    case 20:
      return 10;
    case 30:
      return 8;
    case 40:
      return 12;
    default:
      return 7;
  }
}

void Boss::ANIMSnowManAttak() {
  snowManTimeAtt += Time::deltaTime;
  if (snowManTimeAtt >= 2) snowManTimeAtt = 0;
}

void Boss::InitBoneBullet() {
  GameController* gc = GameController::Instance.get();
  // The bone starts from the last child, so the order of the children matters.
  if (!gc || !gc->gBone || transform().childCount() == 0) return;
  const Vector3 at = transform().GetChild(transform().childCount() - 1)->position();
  GameObject* bone = nullptr;
  {
    ActivationBatch batch;
    bone = Instantiate(gc->gBone.get(), at);
  }
  // Thrown up and the way the boss faces (left at x scale 1).
  if (auto* rb = bone ? bone->GetComponent<Rigidbody2D>() : nullptr)
    rb->SetVelocity({-3.f * transform().localScale().x, 4.f});
}

void Boss::ResetTimeAttack() {
  if (anim) anim->SetBool("isAttack", false);
  snowManTimeAtt = 0;
  spriderBossTimeAtt = 0;
}

// ---- hits ----

void Boss::BossHurt() {
  isBlink = true;
  --totalHit;
  GameData::scores += kHitScore;
  // The blink is what clears isBlink again, so each hit starts one: stomps work after the first hit.
  if (!blinkRunning_) Blink();
  if (totalHit > 0) return;
  boss_State = BOSS_STATE::DIE;
  if (anim) anim->SetBool("isDie", true);
  if (box_) box_->SetEnabled(false);
  StartCoroutine(Helper::StartAction([this] { Die(); }, 1.f));
}

void Boss::Blink() {
  blinkRunning_ = true;
  StartCoroutine(BlinkRoutine(kBlinkStep));
}

// Seven steps of 0.2 s, the first with the sprite off, make 1.4 s in which stomps don't count. The
// collision switch is for whole layers, not for this boss alone, so it has to be turned back at
// the end.
Coroutine Boss::BlinkRoutine(float step) {
  Physics2D::IgnoreLayerCollision(kLayerHero, kLayerEnemy, true);
  bool on = false;
  for (int i = 0; i < 7; ++i) {
    if (sprite_) sprite_->SetEnabled(on);
    on = !on;
    co_await WaitForSeconds{step};
  }
  if (sprite_) sprite_->SetEnabled(true);
  Physics2D::IgnoreLayerCollision(kLayerHero, kLayerEnemy, false);
  isBlink = false;
  blinkRunning_ = false;
}

// ---- deaths ----

void Boss::Die() {
  if (died_) return;
  died_ = true;
  GameController* gc = GameController::Instance.get();
  if (gc) {
    gc->UpdateMission(gameObject()->name);
    gc->UpdateEnemy();
  }
  TavloPlayerController* hero = objects::HeroController();
  if (hero && hero->testControll) hero->testControll->MoveCancel();
  // Children have layers and tags of their own, so they too go to layer 23, which Start made the
  // hero's layer ignore.
  for (Transform* ch : transform().children()) {
    ch->gameObject()->SetLayer(kLayerDead);
    ch->gameObject()->tag = "Untagged";
  }
  gameObject()->SetLayer(kLayerDead);
  GameData::scores += kDeathScore;
  // A boss level ends here, so its stars, the star total and the score statistic are stored here.
  if (TavloAction::instance) TavloAction::instance->SetStarFinish();
  if (hero) hero->isMoveToCastle = true;
  if (gc) {
    Ref<GameController> keep = gc;
    StartCoroutine(Helper::StartAction(
        [keep] {
          if (keep) keep->ShowDialogLevelComplete();
        },
        3.f));
    gc->SetNextLevel();
  }
  if (box_) box_->SetEnabled(false);
}

void Boss::Die2() {
  if (died_) return;
  died_ = true;
  totalHit = 0;
  gameObject()->SetLayer(kLayerDead);
  for (Transform* ch : transform().children()) {
    ch->gameObject()->SetLayer(kLayerDead);
    ch->gameObject()->tag = "Untag";
  }
  GameData::scores += kDeathScore;
  Physics2D::IgnoreLayerCollision(kLayerHero, kLayerBoss, false);
  Physics2D::IgnoreLayerCollision(kLayerFireball, kLayerBoss, false);
  if (rig_) rig_->AddForce({0, 10});
  TavloPlayerController* hero = objects::HeroController();
  if (TavloAction::instance) TavloAction::instance->SetStarFinish();
  if (hero) hero->isMoveToCastle = true;
  if (GameController* gc = GameController::Instance.get()) {
    gc->ShowDialogLevelComplete();
    gc->SetNextLevel();
  }
}

// ---- contacts ----

void Boss::OnCollisionEnter2D(const Collision2D& c) {
  GameObject* other = c.gameObject;
  if (!other) return;
  if (other->name == "TavloPlayer" && totalHit >= 1) {
    if (auto* hero = other->GetComponent<TavloPlayerController>(); hero && !hero->immotal) HitByHero(*hero);
  }
}

// isBlink isn't asked here: two fireballs 0.3 s apart cost two hits, where two stomps would cost
// one.
bool Boss::OnBulletHit(Bullet& ball, BulletContact contact) {
  if (contact != BulletContact::Collision) return false;
  BossHurt();
  isBlink = true;
  ball.HitSound();
  ball.Explode();
  return true;
}

// The shield is tested first and kills the boss. An unpowered hero dies only when his vertical
// speed is exactly 0, so a touch while rising or falling spares him; a powered one shrinks only
// when grounded.
void Boss::HitByHero(TavloPlayerController& hero) {
  if (GameData::playerHasSheild) {
    if (GameController* gc = GameController::Instance.get()) {
      gc->UpdateMission(gameObject()->name);
      gc->UpdateEnemy();
    }
    Die2();
    return;
  }
  if (!Powered()) {
    if (hero.rig2d && hero.rig2d->velocity().y == 0) objects::KillHero(&hero);
    return;
  }
  if (!hero.isGrounded()) return;
  objects::ShrinkHero(&hero);
  Physics2D::IgnoreLayerCollision(kLayerHero, kLayerBoss, true);
}

// ---- the hero's checks ----

bool Boss::OnStomp(TavloPlayerController& hero) {
  if (isBlink) return false;
  hero.JumpEnemy();
  BossHurt();
  return true;
}

bool Boss::OnHeadHit(TavloPlayerController& hero) {
  // Here the shield leads to Die, with its 3 s wait for the dialog, and not to Die2, which shows
  // it at once.
  if (GameData::playerHasSheild) {
    Die();
    return true;
  }
  if (hero.immotal) return true;
  if (Powered()) {
    objects::ShrinkHero(&hero);
    return true;
  }
  Log::Info("Die2");
  objects::KillHero(&hero);
  return true;
}

// Deals the same hit as OnStomp. Whichever comes first sets isBlink, so one landing can't cost two
// hits.
HeroHitTarget::Foot Boss::OnFootStomp(CheckGround& /*foot*/, TavloPlayerController* hero) {
  if (isBlink || (hero && hero->playerState == PS::DIE)) return Foot::Ignored;
  if (hero) hero->JumpEnemy();
  BossHurt();
  return Foot::Hit;
}

// What the older boss's animators call by name.
TAVLO_OPERATION(Boss, ANIMSnowManAttak);
TAVLO_OPERATION(Boss, InitBoneBullet);
TAVLO_OPERATION(Boss, ResetTimeAttack);
TAVLO_OPERATION(Boss, Blink);

}  // namespace tavlo
