#pragma once
// The fish of the water levels: swims left at 0.7 once the hero is within 7 units in x and is switched
// off when he is more than 8 past it. Touching it hurts; a fireball (100) or the shield (200) kills it,
// and each death is scored and counted once.
#include "enemies/BulletHitTarget.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody2D.h"

namespace tavlo {

class GameObject;

class Fish : public ComponentOf<Fish>, public BulletHitTarget {
 public:
  static constexpr int kLayer = 20;

  float fishSpeed = 0.7f;
  Ref<Animator> anim;
  bool isDie = false;
  bool isHurt = false;
  Ref<Rigidbody2D> rb;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(Collider2D* other) override;
  // A live fireball's trigger contact.
  BulletHitTarget::Rank bulletRank() const override { return BulletHitTarget::Rank::Other; }
  bool OnBulletHit(Bullet& ball, BulletContact contact) override;

 private:
  void Dead(const char* cause);
  const char* cause_ = "fireball";
};

}  // namespace tavlo
