#pragma once
// The hit-count family: an enemy that dies once its hits are used up. The bat (NBat) and the mummy
// (NMummies) derive from it and add their own deaths; the hero's stomp costs a hit, his head and side
// checks hurt him (or, with the shield, kill it), a fireball costs a hit and a sliding snail kills it.
#include "enemies/BulletHitTarget.h"
#include "enemies/Enemy.h"
#include "enemies/HeroHitTarget.h"
#include "enemies/SnailShellTarget.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody2D.h"

namespace tavlo {

class GameObject;

class EnemyBase : public ComponentOf<EnemyBase, HeroHitTarget>, public BulletHitTarget, public SnailShellTarget {
 public:
  int total = 1;  // hits left
  Ref<Rigidbody2D> rb;
  bool dieEnemy = false;
  // What the next death is put down to, for the run report.
  Enemy::Cause cause = Enemy::Cause::stomp;

  void Awake() override;

  // One hit; at none left the death, once.
  void Hurt();
  void Hurt(Enemy::Cause why);
  // The death: falls with gravity 2 and counts for the missions (no points, no kill statistic). A dead
  // enemy does not die again, however many hits or direct deaths reach it in one step.
  virtual void Die();
  // A live fireball's trigger contact: one hit, and the ball is gone 0.1 s later.
  BulletHitTarget::Rank bulletRank() const override { return BulletHitTarget::Rank::EnemyBase; }
  bool OnBulletHit(Bullet& ball, BulletContact contact) override;
  // A sliding snail's probe ahead found it: the death, whatever hits are left.
  void KilledBySnailShell() override;

  HeroHitTarget::Rank rank() const override { return HeroHitTarget::Rank::EnemyBase; }
  bool OnStomp(TavloPlayerController& hero) override;
  bool OnHeadHit(TavloPlayerController& hero) override;
  bool OnSideHit(TavloPlayerController& hero) override;
};

}  // namespace tavlo
