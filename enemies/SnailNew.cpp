/*
 * Runs a shelled enemy as a state machine: RUNNING becomes IDLE when stomped, IDLE becomes BOOST
 * by a stomp or a touch, or RUNNING again after a wait, and a stomp on BOOST ends in DIE. With the
 * hero near, a physics step takes the probes once, moves the body, settles contact with him and
 * then handles ledges, walls and other enemies. The later stages read the stored hits, so Probes
 * must run first. DieByBullet can end any living state.
 */
#include "enemies/SnailNew.h"

#include <cmath>

#include "core/GameController.h"
#include "core/GameData.h"
#include "core/SoundBase.h"
#include "enemies/Bullet.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyReport.h"
#include "enemies/SnailShellTarget.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/MrJuxDebug.h"
#include "hero/TavloPlayerController.h"
#include "level/LevelObjects.h"

namespace tavlo {

namespace {
using PS = TavloPlayerController::PlayerState;

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

RaycastHit2D Cast(Vector3 from, Vector3 to, int mask) {
  MrJuxDebug::Draw(from, to);
  return Physics2D::Linecast({from.x, from.y}, {to.x, to.y}, mask);
}

void CountForLevel(const std::string& name) {
  if (auto* gc = GameController::Instance.get()) {
    gc->UpdateMission(name);
    gc->UpdateEnemy();
  }
}
}  // namespace

void SnailNew::Awake() {
  rig2D = GetComponent<Rigidbody2D>();
  anim = GetComponent<Animator>();
  box_ = GetComponent<BoxCollider2D>();
  tavlo = TavloPlayerController::Instance;
}

void SnailNew::Update() {
  // This also removes dead snails, for which FixedUpdate returns early.
  if (transform().position().y <= kFloorY) gameObject()->SetActive(false);
}

void SnailNew::Move(float speed) {
  if (!rig2D) return;
  rig2D->SetVelocity({flip < 0 ? speed : -speed, 0});
}

void SnailNew::TurboMove() {
  if (!rig2D) return;
  // The vertical speed is cleared on every call, so a shell past a ledge falls only by what
  // gravity adds between calls; a low scale would let it almost hang in the air.
  rig2D->SetGravityScale(25);
  rig2D->SetVelocity({transform().localScale().x > 0 ? -turboMove : turboMove, 0});
}

void SnailNew::SnailTurnBack() {
  // Move reads flip and TurboMove reads the scale's sign, so both must change together or a kicked
  // shell slides the wrong way.
  flip = -flip;
  Vector3 s = transform().localScale();
  transform().SetLocalScale({flip, s.y, s.z});
}

bool SnailNew::isPlayerHitDown() const {
  return static_cast<bool>(hitUpPlayer1) || static_cast<bool>(hitUpPlayer2) || static_cast<bool>(hitUpPlayer3);
}

void SnailNew::ReSpawn() {
  // Time counts only while IDLE and while the hero is near enough for FixedUpdate to get this far,
  // so a withdrawn snail does not wake while he is away.
  timeCountDown += Time::deltaTime;
  if (timeCountDown < kWithdrawnSeconds) return;
  snailState = STATE::RUNNING;
  totalHit = 2;
  if (anim) anim->Play("run");
  timeCountDown = 0;
}

void SnailNew::CountKill(const char* cause) {
  EnemyReport::Kill(gameObject()->name, cause);
  EnemyReport::Score(100);
  CountForLevel(gameObject()->name);
}

void SnailNew::DieByBullet() { DieByBullet("fireball"); }

void SnailNew::DieByBullet(const char* cause) {
  if (snailState == STATE::DIE) return;
  if (anim) anim->Play("die");
  snailState = STATE::DIE;
  for (Transform* ch : transform().children()) ch->gameObject()->SetActive(false);
  SoundBase::PlayEffect(&SoundBase::killed_by_bullet);
  transform().SetLocalEulerZ(180);
  if (box_) box_->SetIsTrigger(true);
  if (rig2D) {
    rig2D->AddForce({0, 10});
    rig2D->SetConstraints(RigidbodyConstraints2D::None);
    // This call replaces the one above: x is held, while the fall and the rotation stay free.
    rig2D->SetConstraints(RigidbodyConstraints2D::FreezePositionX);
    rig2D->SetMass(0.1f);
    rig2D->SetGravityScale(5);
  }
  GameData::FadeTo(0, 5.2f, gameObject());
  CountKill(cause);
}

void SnailNew::Probes() {
  // Ahead is towards negative x at positive scale. At (10, 2) with scale 1 the front probe runs
  // from x 9.7 to 9.5 at y 1.9, and the ledge probe slopes from (9.7, 1.9) to (9.3, 1.6). The
  // probe behind runs from 10.4 to 9.9, but in BOOST it covers 9.5 to 10 instead, so it does not
  // catch a hero who trails the shell he kicked.
  const Vector3 p = transform().position();
  const float sx = transform().localScale().x;
  const bool boost = snailState == STATE::BOOST;
  vAheadStart = {p.x - 0.3f * sx, p.y - 0.1f, 0};
  vAheadEnd = {p.x - 0.5f * sx, p.y - 0.1f, 0};
  vBackEnd = {p.x + 0.5f * sx, p.y - 0.1f, 0};
  vAfterStart = boost ? Vector3{p.x - 0.5f * sx, p.y - 0.1f, 0} : Vector3{p.x + 0.4f * sx, p.y - 0.1f, 0};
  vAfterEnd = boost ? Vector3{p.x, p.y - 0.1f, 0} : Vector3{p.x - 0.1f * sx, p.y - 0.1f, 0};
  vAheadEmpty = {p.x - 0.7f * sx, p.y - 0.4f, 0};

  hitDownMap = Cast(p, vhitDown, lmMap);
  hitAheadBoost = Cast(p, {p.x - 0.5f * sx, p.y, 0}, lmPlayer);
  hitBackPlayer = Cast(vAheadStart, vBackEnd, lmPlayer);
  hitUpPlayer1 = Cast(p, {p.x - 0.2f * sx, p.y + 0.2f, 0}, lmPlayer);
  hitUpPlayer2 = Cast(p, {p.x, p.y + 0.2f, 0}, lmPlayer);
  hitUpPlayer3 = Cast(p, {p.x + 0.3f * sx, p.y + 0.2f, 0}, lmPlayer);
  hitAheadEnemy_ = Cast(vAheadStart, vAheadEnd, lmEnemy);
  hitAheadMap = Cast(vAheadStart, vAheadEnd, lmMap);
  hitGround = Cast(p, {p.x, p.y - 0.4f, 0}, lmMap);
  hitAheadPlayer = Cast(vAheadStart, vAheadEnd, lmPlayer);
  hitAfterPlayer = Cast(vAfterStart, vAfterEnd, lmPlayer);
  hitEmpty = Cast(vAheadStart, vAheadEmpty, lmMap);
}

void SnailNew::FixedUpdate() {
  const Vector3 p = transform().position();
  const bool withdrawn = snailState == STATE::BOOST || snailState == STATE::IDLE;
  // Probes uses this end point, so it is set first. A running snail dies as fallen without map
  // within 0.4 below it; a withdrawn or sliding one has 10 units, so a shell may leave a ledge and
  // drop to a lower floor.
  vhitDown = {p.x + 0.1f, p.y - (withdrawn ? 10.f : 0.4f), 0};

  if (snailState == STATE::DIE) return;
  auto* gc = GameController::Instance.get();
  if (gc && gc->isBossDie) return;
  if (!tavlo) tavlo = TavloPlayerController::Instance;
  Transform* hero = objects::Hero();
  if (!hero) return;
  const float heroX = hero->position().x;
  // Left behind: gone (the rest of this step still runs).
  if (heroX - p.x > 8 && !GameData::inSecretMap) gameObject()->SetActive(false);
  // Beyond 10 units the step ends here: a snail at x 30 with the hero at 15 neither probes nor
  // animates until he comes nearer.
  if (std::fabs(p.x - heroX) > 10 || (tavlo && tavlo->playerState == PS::DIE)) {
    if (anim) anim->SetEnabled(false);
    return;
  }
  if (anim) anim->SetEnabled(true);

  Probes();
  if (!hitDownMap) {
    DieByBullet("fall");
    return;
  }
  switch (snailState) {
    case STATE::IDLE:
      ReSpawn();
      break;
    case STATE::BOOST:
      TurboMove();
      break;
    case STATE::RUNNING:
      if (hitGround) Move(moveSpeed);
      break;
    case STATE::DIE:
      break;
  }
  const Next next = HeroContact();
  if (next == Next::End) return;
  if (next == Next::Kick && snailState == STATE::IDLE) Kick();
  LedgesAndWalls();
}

SnailNew::Next SnailNew::HeroContact() {
  // Side contact is settled before the stomp test, so a moving snail touched from both side and
  // top counts as touched from the side. A shell at rest skips this and can be kicked.
  const bool side = hitAheadPlayer || hitAfterPlayer;
  const bool immortal = tavlo && tavlo->immotal;
  if (side && (snailState == STATE::RUNNING || snailState == STATE::BOOST)) {
    if (!immortal) HurtRule();
    return Next::Ledges;
  }
  auto* gc = GameController::Instance.get();
  if (!isPlayerHitDown() || !gc || gc->checkhitSnail) return Next::Kick;
  // One stomp per press of the controls: the hero's jump and move buttons clear the latch.
  gc->checkhitSnail = true;
  // The latch is already set here, so an immune hero's landing uses up the press without changing
  // the snail.
  if (immortal) return Next::End;
  switch (snailState) {
    case STATE::RUNNING:
      if (anim) anim->Play("die");
      if (tavlo) tavlo->JumpEnemy();
      snailState = STATE::IDLE;
      totalHit = 1;
      // The state is now IDLE, so FixedUpdate tries Kick in this same step with the hits already
      // taken.
      return Next::Kick;
    case STATE::IDLE:
      if (tavlo) tavlo->JumpEnemy();
      snailState = STATE::BOOST;
      totalHit = 0;
      return Next::Ledges;
    case STATE::BOOST:
      GameData::FadeTo(0, 2.5f, gameObject());
      if (tavlo) tavlo->JumpEnemy();
      snailState = STATE::DIE;
      // Dead, it is no block to stand on: it drops through the floor and is gone below the level.
      if (box_) box_->SetIsTrigger(true);
      // This death does not pass through DieByBullet, so it counts the kill itself.
      CountKill("stomp");
      return Next::Ledges;
    case STATE::DIE:
      break;
  }
  return Next::Ledges;
}

void SnailNew::Kick() {
  // The back probe starts 0.3 in front of the centre, so a hero in front can set both hits; the
  // front one decides the turn. With him left of a shell at scale 1, flip and scale become -1 and
  // it slides right.
  if (!hitAheadBoost && !hitBackPlayer) return;
  snailState = STATE::BOOST;
  totalHit = 0;
  if (tavlo) tavlo->JumpEnemy();
  // Touched from the front, the shell turns and slides away from the hero.
  if (hitAheadBoost) SnailTurnBack();
}

void SnailNew::LedgesAndWalls() {
  if (!hitEmpty && snailState != STATE::BOOST) {
    SnailTurnBack();
    return;
  }
  if (!hitAheadMap && !hitAheadEnemy_) return;
  Log::Info("die snailmove");
  GameObject* ahead = hitAheadEnemy_ ? hitAheadEnemy_.gameObject() : nullptr;
  Enemy* enemy = nullptr;
  if (ahead) {
    enemy = ahead->GetComponent<Enemy>();
    // The collider may sit on a child, with Enemy on the object that owns the body.
    if (!enemy && hitAheadEnemy_.rigidbody) enemy = hitAheadEnemy_.rigidbody->gameObject()->GetComponent<Enemy>();
  }
  switch (snailState) {
    case STATE::RUNNING:
      SnailTurnBack();
      if (enemy) enemy->BossTurnBack();
      break;
    case STATE::BOOST:
      if (ahead) {
        Log::Info(Log::Cat("die snailmove", ahead->tag));
        if (enemy) enemy->Die2(Enemy::Cause::shell);
        if (auto* target = ahead->GetComponent<SnailShellTarget>())
          target->KilledBySnailShell();
        else if (auto* snail = ahead->GetComponent<SnailNew>(); snail && snail != this)
          snail->DieByBullet("shell");
      }
      // Hitting an enemy does not turn the shell, so it can strike several in a row; only the map
      // sends it back.
      if (hitAheadMap) SnailTurnBack();
      break;
    case STATE::IDLE:
    case STATE::DIE:
      break;
  }
}

void SnailNew::HurtRule() {
  TavloPlayerController* hero = tavlo.get();
  if (!hero) return;
  if (GameData::playerHasSheild) {
    if (anim) anim->Play("die");
    DieByBullet("shield");
    return;
  }
  Enemy::HurtHero(hero, false);
}

void SnailNew::OnTriggerEnter2D(Collider2D* otherCollider) {
  if (!otherCollider || !otherCollider->gameObject()) return;
  GameObject* other = otherCollider->gameObject();
  if (auto* ball = other->GetComponent<Bullet>()) {
    ball->Explode();
    ball->Stop();
    // The ball is spent either way, but a snail whose name contains "turtle" survives it.
    if (!Contains(gameObject()->name, "turtle")) DieByBullet();
  }
  if (Contains(other->tag, "Enemy"))
    if (auto* enemy = other->GetComponent<Enemy>()) enemy->BossTurnBack();
  if (Contains(other->name, "flower_fly"))
    if (auto* flower = other->GetComponent<SnailShellTarget>()) flower->KilledBySnailShell();
}

}  // namespace tavlo
