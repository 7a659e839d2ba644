#pragma once
// The general enemy: walkers, shelled walkers, flyers, swimmers, jumpers and frogs are all this one
// component, set up by their template through the enumerations below. Companions on the same object
// (Bird, Crab, Snail, Head, VBird) add patrols and contacts.
//
// Order of rules, fixed once here:
// - Components of one object run their callbacks in the order the template added them: an enemy's
//   own physics step runs before a Crab's or a Bird's, so a crab's velocity (set after) wins and crab
//   templates keep canMove off.
// - A contact reaches both objects' handlers in the order the pairs first touched; contact events
//   reach disabled components too (the engine's rule), so a disabled enemy still turns and dies by them.
// - The physics step's "movement rule" is steps 16 to 19 (turning, the dead-state step, walking and
//   the height check), as the kinds need.
#include <string>

#include "enemies/HeroHitTarget.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/TavloPlayerController.h"

namespace tavlo {

class Bird;
class CheckGround;
class Collider2D;
class GameObject;
class Transform;

class Enemy : public ComponentOf<Enemy, HeroHitTarget> {
 public:
  enum class ENEMY_TYPE { BOSS = 0, FLY = 1, WALK = 2, SWIM = 3, JUMP = 4, FROG = 5 };
  enum class BOSS_TYPE { MOVE = 0, FLY = 1, STAND = 2 };
  enum class ARMOR_TYPE { NO = 0, HAVE = 1, DANGER = 2 };
  enum class ENEMY_STATE { RUNNING = 0, DIE = 1, NORMAL = 2, DIE2 = 3, HAS_SHOOT = 4, JUMPPING = 5 };
  enum class TURBOR_BOOTS { NORMAL = 0, BOOTS = 1, ACTIVE = 2, DEACTIVE = 3 };
  enum class HAVE_BOOTS { NO = 0, YES = 1 };

  // Why an enemy died, for the run report.
  enum class Cause { stomp, fireball, shell, shield, fall, height };

  static constexpr int kLayerHero = 8;
  static constexpr int kLayerLive = 12;
  static constexpr int kLayerDead = 23;
  static constexpr int kLayerAirborne = 25;
  // Below this height an enemy fades and switches itself off.
  static constexpr float kFloorY = -9;
  // The height of the top of a level map, where the templates put the height check's reference.
  static constexpr float kHeightLimit = 15;

  bool isTurtle = false;
  HAVE_BOOTS haveBoots = HAVE_BOOTS::NO;
  ENEMY_TYPE enemyType = ENEMY_TYPE::BOSS;
  TURBOR_BOOTS turboBoots = TURBOR_BOOTS::NORMAL;
  ENEMY_STATE enemyState = ENEMY_STATE::RUNNING;
  BOSS_TYPE bossType = BOSS_TYPE::MOVE;
  ARMOR_TYPE armorType = ARMOR_TYPE::NO;
  float speed = 0.7f;
  int totalHit = 1;
  float flip = 1;  // 1 walks towards negative x, -1 towards positive x
  Ref<Animator> anim;
  bool canMove = true;
  Ref<Rigidbody2D> rig;
  bool isBulletBack = false;
  bool isFlyingFish = false;
  int lmEnemy = 0, lmPlayer = 0, lmMap = 0, lmFishTurnBack = 0;
  Vector3 curPos;
  float fishSpeed = 0;
  Ref<Transform> groundCheck;
  Ref<Transform> groundCheck1;
  Ref<Transform> trCheckMoveBack;
  bool isMoveBack = false;
  bool isCheckDistance = true;
  float timeReSpawm = 0;
  RaycastHit2D hitCheckFrog, hitFishTurnBack;
  bool isStillMove = false;
  Ref<BoxCollider2D> box;
  Ref<TavloPlayerController> tavlo;
  float timeToJump = 0;
  bool isJumpUp = false;
  float curPosY = 0, timeCountDown = 0;
  RaycastHit2D hitAheadSnail_;
  Vector2 vDir;
  Vector2 vSnailMoveDir;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(const Collision2D& c) override;
  void OnCollisionExit2D(const Collision2D& c) override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void OnTriggerExit2D(Collider2D* other) override;

  bool isGround() const;
  void Flip(int dir, int mul);
  void FrogFlip(int dir);
  // Walks away from t; the second transform is not used.
  void CheckTurnBack(Transform* t, Transform* other = nullptr);
  void BossTurnBack();
  void SnailTurnBack(Transform* t);
  void SetTotalHit(int n) { totalHit = n; }
  void DeActiveTurboBoots() {}

  // Deaths and the kick.
  void Die();
  // The stomp death, with what caused it for the report (a fireball kills flyers by it).
  void Die(Cause cause);
  void Die2();
  void Die2(Cause cause);
  void TurboMove();
  void CheckDie();
  void SafeRemove();
  void CountDown();

  // The hero's hit checks and foot trigger on this enemy (true: the hit is dealt with).
  Rank rank() const override { return Rank::Enemy; }
  bool OnStomp(TavloPlayerController& hero) override;
  bool OnHeadHit(TavloPlayerController& hero) override;
  bool OnSideHit(TavloPlayerController& hero) override;
  Foot OnFootStomp(CheckGround& foot, TavloPlayerController* hero) override;
  void OnShellStomp(TavloPlayerController* hero) override;

  // Dead for good: the deaths count once (NORMAL follows the dead-state step, so it is dead too).
  bool IsDead() const { return enemyState == ENEMY_STATE::DIE || enemyState == ENEMY_STATE::NORMAL; }
  // The template's required parts; empty when it has them all, else what is missing.
  static std::string MissingPart(const GameObject* root);

  // A flyer knocked out of the air (the knock-off death, or the shielded hero's hit from below or the
  // side): its patrol stops, "die" plays, it turns over and falls through what it meets (its box and
  // its parts' colliders triggers, mass 0.1, gravity 5, `constraints` (RigidbodyConstraints2D flags) on its body) and
  // fades over 5.2 s.
  void FallFromTheAir(int constraints);

  // The hurt rule's powered and plain steps as an enemy applies them to the hero: powered, he loses
  // both powers, shrinks and turns immortal (the throw pose ends when asked); otherwise he dies.
  static void HurtHero(TavloPlayerController* hero, bool endThrowPose);
  // Cause of the next Die2 when its caller gave none.
  static const char* CauseName(Cause c);

 private:
  void Reverse() { Flip(static_cast<int>(-flip), 1); }
  bool EdgeProbe() const;
  // Steps 16 to 19; false when the step ends without the tail.
  bool MovementRule(bool distanceVariant, bool wallHit, bool becameDie);
  void Tail();
  bool SideContactArmed(const TavloPlayerController* hero) const;
  // The side probe from where the step started, `sx` the facing it started with.
  bool SideProbe(Vector2 p, float sx) const;
  void SideContact(Vector2 p, float sx);
  void FrogSideContact(Vector2 p, float sx);
  void FrogHop();
  void DeadStateStep();
  void SetLayerWithChildren(int layer);
  void AirborneLayer(int layer);
  void CountKill(Cause cause);
  void SpiderStompDeath(Bird& spider);
  bool MapBelowWithin(float depth);
  bool valid_ = true;
  RaycastHit2D below_;  // this step's cast straight down against lmMap
  bool belowCast_ = false;
};

}  // namespace tavlo
