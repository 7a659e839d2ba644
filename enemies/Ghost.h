#pragma once
// The ghost: drifts left at 0.7 once the hero is within 8 units in x; a stomp, the shield or a
// fireball kills it. It is removed when it falls 6.93 units behind the camera's centre.
#include "enemies/BulletHitTarget.h"
#include "enemies/HeroHitTarget.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody2D.h"

namespace tavlo {

class GameObject;
class Transform;

class Ghost : public ComponentOf<Ghost, HeroHitTarget>, public BulletHitTarget {
 public:
  float speed = 0.7f;
  bool isDie = false;
  Ref<Animator> anim;
  float dis = 8;
  Ref<Rigidbody2D> rb;
  Ref<Transform> cam;

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D* other) override;

  // The death: +100 and the mission of its name; it falls with gravity 4.
  void DieGhost();
  // Its own rule for a fireball it touches: +100, not counted, removed 1 s later.
  void OnFireball(GameObject* ball);
  // The fireball's rule for a ghost: its death, its box off, gravity 2, the ball gone 0.1 s later.
  BulletHitTarget::Rank bulletRank() const override { return BulletHitTarget::Rank::Ghost; }
  bool OnBulletHit(Bullet& ball, BulletContact contact) override;

  HeroHitTarget::Rank rank() const override { return HeroHitTarget::Rank::Ghost; }
  bool OnStomp(TavloPlayerController& hero) override;
  bool OnHeadHit(TavloPlayerController& hero) override;
  bool OnSideHit(TavloPlayerController& hero) override;

 private:
  void Die(const char* cause);
};

}  // namespace tavlo
