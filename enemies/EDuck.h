#pragma once
// The duck: keeps a fixed distance from the hero (walks at him when he is farther, backs off when he is
// nearer, stands when he is just at it), always faces him, and every 4 s throws a stone at him. A stomp,
// a fireball, a shielded touch, a sliding shell or a sliding snail kills it; it fades out.
#include <string>

#include "enemies/BulletHitTarget.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace tavlo {

class GameObject;
class Transform;

class EDuck : public ComponentOf<EDuck>, public BulletHitTarget {
 public:
  Ref<GameObject> gStone;
  float powX = 2, powY = 3;
  int lmMap = 0;
  Ref<Transform> trPlayer;
  float distanceWPlayer = 4;
  int lmPlayer = 0;
  float speed = 1;
  float timeDelayAtt = 0.5f;
  std::string animWalk = "walk", animIdle = "idle", animAtt = "attack", animMoveBack = "moveBack";
  Ref<Rigidbody2D> rig;
  Vector2 dir{-1, 0};
  float time2Attack = 0;
  bool isAttack = false;
  bool isCanMove = false;
  Ref<SkeletonAnimation> sAnim;
  bool isDie = false;
  RaycastHit2D hit1, hit2, hit3, hitPlayer;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(Collider2D* other) override;

  // The death, counted once however many hits reach it in one step.
  void Die();
  void Moving();
  void FlipX(int n);
  void Attack_TIME();
  Coroutine ChangeAnim();
  void EndAttackEvent() { isAttack = false; }

  BulletHitTarget::Rank bulletRank() const override { return BulletHitTarget::Rank::Other; }
  bool OnBulletHit(Bullet& ball, BulletContact contact) override;

 private:
  void Play(const std::string& name);
  bool Playing(const std::string& name) const;
  void Throw();
  bool counted_ = false;
  const char* cause_ = "stomp";
};

}  // namespace tavlo
