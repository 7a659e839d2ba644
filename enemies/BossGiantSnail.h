#pragma once
// The giant snail: a boss that never moves. While the hero is within 10 units it attacks every 5 s:
// two aimed shots from a pool of five, then a sweeping laser, and again. Only what reaches its trigger
// hurts it: 15 hero fireballs or 5 boosting snails. Its death ends the level.
#include <array>
#include <string>

#include "enemies/BossStatus.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace tavlo {

class GameObject;
class SkeletonAnimation;
class Transform;

class BossGiantSnail : public ComponentOf<BossGiantSnail>, public BossStatus {
 public:
  static constexpr float kActRange = 10;
  static constexpr int kDeathScore = 5000;
  static constexpr float kShotForce = 250;
  static constexpr int kPool = 5;

  Ref<Transform> trTarget;
  Ref<GameObject> gBullet_;
  Ref<GameObject> gLaserBeam;
  Ref<GameObject> gVFXBegining, gVoOc, gVFXStart;
  float timeAttackByLaze = 3;
  float timeDelayAttack = 5;
  int totalHitByBullet = 15;
  int totalHitBySnail = 5;
  bool isTest = false;
  std::string idle = "idle", shootLaze = "shootLaze", beginAttackLZ = "beginAttackLZ", endAttackLZ = "endAttackLZ",
              shootBullet = "shootBullet", anmDie = "die";
  Ref<SkeletonAnimation> sAnim;
  WaitForSeconds wTimeShootLaser{3};
  bool isShotBullet = false, isShootLZ = false;
  std::array<Ref<GameObject>, kPool> allBullets;
  int bulletIndex = -1;
  Ref<GameObject> gLazeBeamInstantiate;
  bool isAttack = false;
  bool isAttByLZ = false;
  bool isDie = false;
  float timeAttackAgain = 0;
  int shootByBullet = 0;
  // The template it was made from ("giant_snail").
  std::string kind;

  View BossView() const override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D* other) override;

  void AttackByBullet();
  void AttackByLaser();
  void Die();
  void GIant_Snail_Attack();
  void Giant_Snail_Hurt();
  Coroutine AttackDoubleBullet(float delay);

  // Attacks started so far, shots and lasers, for the schedule's tests.
  int shotsFired() const { return shotsFired_; }
  int lasersFired() const { return lasersFired_; }

 private:
  Coroutine ShotRoutine();
  Coroutine LaserRoutine();
  Coroutine HurtBlink(float step);
  float CurrentLength() const;
  void PlayOnce(const std::string& name);
  void PlayLoop(const std::string& name);
  int shotsFired_ = 0, lasersFired_ = 0;
};

}  // namespace tavlo
