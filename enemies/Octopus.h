#pragma once
// The octopus of the water levels: within 11 units it hops towards the hero's height in arcs (1.05 s,
// then a 1 s rest). Touching it hurts; a fireball (+100) or the shield (nothing) kills it.
#include "enemies/BulletHitTarget.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody2D.h"

namespace tavlo {

class GameObject;

class Octopus : public ComponentOf<Octopus>, public BulletHitTarget {
 public:
  static constexpr int kLayer = 20;

  float flip = 1;
  Ref<Animator> anim;
  bool isDie = false;
  Ref<Rigidbody2D> rb;
  float hopHeight = 1.55f;
  bool hopping = false;

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D* other) override;

  void Flip(float f, float x);
  Coroutine ParabolMove(Vector3 dest, float time);
  // A live fireball's trigger contact.
  BulletHitTarget::Rank bulletRank() const override { return BulletHitTarget::Rank::Other; }
  bool OnBulletHit(Bullet& ball, BulletContact contact) override;

 private:
  void Dead();
};

}  // namespace tavlo
