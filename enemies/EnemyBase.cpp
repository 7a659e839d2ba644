/*
 * Carries the hit count and the single death that derived enemies build on. The contact handlers
 * note a cause, then either spend a hit through Hurt or go straight to Die, which hands that cause
 * to the run report; without the shield, head and side touches hurt the hero instead. dieEnemy is
 * the latch that lets a death count once.
 */
#include "enemies/EnemyBase.h"

#include "core/GameData.h"
#include "enemies/Bullet.h"
#include "enemies/EnemyReport.h"
#include "enemies/EnemyRules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "hero/TavloPlayerController.h"

namespace tavlo {

void EnemyBase::Awake() {
  if (!rb) rb = GetComponent<Rigidbody2D>();
  rules::Track(this, [](const Component& c) { return static_cast<const EnemyBase&>(c).dieEnemy; });
}

void EnemyBase::Hurt() {
  // With total 2 the first hit leaves 1 and the second reaches 0 and calls Die, which is virtual,
  // so a derived kind's own death runs here.
  total -= 1;
  if (total <= 0 && !dieEnemy) Die();
}

void EnemyBase::Hurt(Enemy::Cause why) {
  // Set before the hit, because Hurt() may die at once and report it.
  if (!dieEnemy) cause = why;
  Hurt();
}

void EnemyBase::Die() {
  if (dieEnemy) return;
  Log::Info("Die");
  if (rb) {
    rb->SetIsKinematic(false);
    rb->SetGravityScale(2);
  }
  dieEnemy = true;
  rules::Report(gameObject(), Enemy::CauseName(cause));
  rules::Mission(gameObject()->name);
}

bool EnemyBase::OnBulletHit(Bullet& ball, BulletContact contact) {
  if (contact != BulletContact::Trigger || dieEnemy) return false;
  ball.HitSound();
  Hurt(Enemy::Cause::fireball);
  ball.Explode();
  ball.DisableBox();
  ball.SafeRemove();
  return true;
}

void EnemyBase::KilledBySnailShell() {
  if (!dieEnemy) cause = Enemy::Cause::shell;
  Die();
}

bool EnemyBase::OnStomp(TavloPlayerController& hero) {
  ++EnemyReport::stomps;
  hero.JumpEnemy();
  Hurt(Enemy::Cause::stomp);
  return true;
}

bool EnemyBase::OnHeadHit(TavloPlayerController& hero) {
  ++EnemyReport::headHits;
  if (GameData::playerHasSheild) {
    cause = Enemy::Cause::shield;
    Die();
  } else if (!hero.immotal) {
    Enemy::HurtHero(&hero, false);
  }
  return true;
}

bool EnemyBase::OnSideHit(TavloPlayerController& hero) {
  ++EnemyReport::sideHits;
  if (GameData::playerHasSheild) {
    cause = Enemy::Cause::shield;
    Die();
  } else {
    Enemy::HurtHero(&hero, true);
  }
  return true;
}

}  // namespace tavlo
