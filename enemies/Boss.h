#pragma once
// The older boss, drawn with a frame animator: one component for four kinds chosen by bossType. The
// snowman cycles a 2 s attack timer (its animator throws the bone), the spider walks between walls and
// jumps at a hero within 3 units, BOSS2 has no behaviour of its own and the bee swoops to and fro on
// level 60. It acts while the hero is within 10 units; stomps and fireballs hurt it, the shielded hero's
// touch kills it, and its death ends the level.
#include <string>

#include "enemies/BossStatus.h"
#include "enemies/BulletHitTarget.h"
#include "enemies/HeroHitTarget.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tavlo {

class Animator;
class BoxCollider2D;
class Rigidbody2D;
class SpriteRenderer;
class TavloPlayerController;

class Boss : public ComponentOf<Boss, HeroHitTarget>, public BossStatus, public BulletHitTarget {
 public:
  enum class BOSS_TYPE { NORMAL = 0, BOSS0 = 1, BOSS1 = 2, BOSS2 = 3, BOSS3 = 4 };
  enum class BOSS_STATE { NORMAL = 0, RUNNING = 1, DIE = 2, ATTACK = 3, DIE2 = 4 };

  static constexpr int kLayerBoss = 11;
  static constexpr int kLayerHero = 8;
  static constexpr int kLayerDead = 23;
  static constexpr float kActRange = 10;
  static constexpr int kHitScore = 100;
  static constexpr int kDeathScore = 8000;

  static inline Ref<Boss> Instance_;

  int lmTurnBack = 0;
  int totalHit = 1;
  BOSS_STATE boss_State = BOSS_STATE::RUNNING;
  BOSS_TYPE bossType = BOSS_TYPE::NORMAL;
  float speed = 2;
  bool isBossCheckTurnBack = false;
  bool isBossCheckTurnBack1 = false;
  Ref<Animator> anim;
  Vector3 curPos;
  Vector3 vDes;
  int x = 1;
  float snowManTimeAtt = 0;
  int x_ = -1;
  float hopHeight = 0.55f;
  bool hopping = false;
  float spriderBossTimeAtt = 0;
  float countAttack = 0;
  bool isBlink = false;

  // 1 = walking left (x scale 1), -1 = walking right (x scale -1).
  float flip() const { return flip_; }
  void set_flip(float f) { flip_ = f; }

  HeroHitTarget::Rank rank() const override { return HeroHitTarget::Rank::Boss; }
  bool OnStomp(TavloPlayerController& hero) override;
  bool OnHeadHit(TavloPlayerController& hero) override;
  Foot OnFootStomp(CheckGround& foot, TavloPlayerController* hero) override;
  // The hero's fireball meeting its solid box: one hit; the ball bursts, so it counts once.
  BulletHitTarget::Rank bulletRank() const override { return BulletHitTarget::Rank::Boss; }
  bool OnBulletHit(Bullet& ball, BulletContact contact) override;

  View BossView() const override;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(const Collision2D& c) override;

  void BossHurt();
  void Die();
  void Die2();
  void Flip(float flip, float x);
  void BossTurnBack();
  void SpiderBossFlip(float flip);
  void SetHit(int hit) { totalHit -= hit; }
  int GetHit() const { return totalHit; }
  static int GetHitByLevel();
  void Blink();
  void ANIMSnowManAttak();
  void InitBoneBullet();
  void ResetTimeAttack();

  // The death (by hits or by the shield) has run.
  bool dead() const { return died_; }
  // A blink routine is running.
  bool blinking() const { return blinkRunning_; }
  // The template this boss was made from ("boss0".."boss3").
  std::string kind;

 private:
  void SpiderWalk();
  void SpiderJumpCheck();
  Coroutine Hop(Vector3 destination, float duration, bool swoop);
  Coroutine BlinkRoutine(float step);
  void StartHop(Vector3 destination, float duration, bool swoop);
  void HitByHero(TavloPlayerController& hero);

  float flip_ = 1;
  bool died_ = false;
  int startHit_ = 0;
  bool blinkRunning_ = false;
  Ref<Rigidbody2D> rig_;
  Ref<BoxCollider2D> box_;
  Ref<SpriteRenderer> sprite_;
};

}  // namespace tavlo
