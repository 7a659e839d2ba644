#pragma once
// The walking cactus: walks along its platform by x, at any distance while the hero lives, turning at
// walls, ledges and while it overlaps another enemy. Touching it hurts; the shield (counted), a
// fireball or a sliding snail (points only) kill it, and it fades out.
#include "enemies/BulletHitTarget.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody2D.h"

namespace tavlo {

class GameObject;

class ECactus : public ComponentOf<ECactus>, public BulletHitTarget {
 public:
  float speed = 1;
  int lmMap = 0;
  Ref<Rigidbody2D> rig;
  bool isHitDown = false;
  bool isHitAhead = false;
  bool isTurnback = false;
  bool isDie = false;
  Ref<SkeletonAnimation> ske;

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void OnTriggerExit2D(Collider2D* other) override;

  void Moving();
  void FlipX(int n);
  void Die();
  // A live fireball's trigger contact.
  BulletHitTarget::Rank bulletRank() const override { return BulletHitTarget::Rank::Other; }
  bool OnBulletHit(Bullet& ball, BulletContact contact) override;

 private:
  void TurnAbout();
  bool scored_ = false;
  const char* cause_ = "shell";
};

}  // namespace tavlo
