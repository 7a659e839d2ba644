#pragma once
// The bomb thrower: once it has seen the hero (within 6) it pursues him wherever he goes, and while
// he is within 4 it throws a bomb at him every 4 s. Seeing him is latched for every thrower of the
// level (GameData::hasDetectDragon). It cannot be harmed; its touch hurts the hero.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tavlo {

class GameObject;
class Rigidbody2D;
class SkeletonAnimation;
class Transform;

class EBomb : public ComponentOf<EBomb> {
 public:
  static constexpr float kNotice = 6;
  static constexpr float kRange = 4;
  static constexpr float kEvery = 4;
  static constexpr float kForce = 250;

  Ref<Transform> trTargetFollow;
  float speed = 0;
  Ref<Transform> trTarget;
  Ref<GameObject> bullet;
  std::string idleAnimationName = "idle", shootAnimationName = "shoot";
  float timeToShoot = 0;
  Ref<Rigidbody2D> rig;
  Ref<SkeletonAnimation> sAnim;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(Collider2D* other) override;

  void Shoot();
  void Moving();
  void FlipX(float n);
};

}  // namespace tavlo
