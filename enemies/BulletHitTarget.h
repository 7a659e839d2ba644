#pragma once
// What the hero's fireball does to the kinds that are not the general enemy. The fireball's own table
// (Bullet.cpp) handles the camera borders, the level geometry, the sea mines, "cactus", "water", the
// "BOSS"/"elementBossStone" tags (HurtBoss on the event bus) and the general Enemy with its Bird and
// Snail companions. Every other kind that a fireball hurts (ghosts, the hit-count enemies, the duck,
// the boxer, the flower, the water enemies, boss parts that take hits themselves, ...) implements
// this on its own component, next to its base:
//
//   class Ghost : public ComponentOf<Ghost, HeroHitTarget>, public BulletHitTarget {
//     Rank bulletRank() const override { return Rank::Ghost; }
//     bool OnBulletHit(Bullet& ball, BulletContact contact) override {
//       if (contact != BulletContact::Trigger) return false;
//       DieGhost();
//       ball.HitSound();       // the killed_by_bullet effect
//       ball.Explode();        // "Explosive_Bullet"
//       ball.SafeRemove();     // gone 0.1 s later
//       return true;
//     }
//   };
//
// On every contact (a collision and a trigger each count as one) the fireball first runs its own
// table, then asks the targets on the other object (and on the object of the other collider's body,
// when that is another one) in rank order, and stops at the first that answers true. A target that
// does not take that kind of contact answers false. What happens to the ball is the target's call,
// through Bullet's public operations: HitSound, Explode, SafeRemove, Stop (gone at once),
// DisableCircle, DisableBox. A ball that a target stopped or removed is asked nothing more.
namespace tavlo {

class Bullet;

enum class BulletContact { Collision, Trigger };

class BulletHitTarget {
 public:
  // The order in which the fireball asks the kinds found on one object.
  enum class Rank { Ghost = 10, EnemyBase = 20, Boss = 30, BossBase = 40, Other = 50 };

  virtual ~BulletHitTarget() = default;
  virtual Rank bulletRank() const = 0;
  // True: the hit is dealt with, nothing further on this object is asked.
  virtual bool OnBulletHit(Bullet& ball, BulletContact contact) = 0;
};

}  // namespace tavlo
