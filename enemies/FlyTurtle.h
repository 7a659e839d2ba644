#pragma once
// The flying turtle: once it has noticed the hero (within 8 units, or any flying turtle of the level
// noticed him before) it follows him over the level, 3 s calm, 7 s fast, and every 5 s or more drops
// an enemy, at most one in each 3-unit stretch from the hero's start towards the finish. It dies to a
// stomp from above, a shielded touch and a fireball.
#include <string>
#include <vector>

#include "enemies/BulletHitTarget.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace tavlo {

class GameObject;
class Transform;

class FlyTurtle : public ComponentOf<FlyTurtle>, public BulletHitTarget {
 public:
  // Below this height a dead turtle has left the level.
  static constexpr float kFloorY = -9;

  Ref<Transform> trPlayer;
  Ref<GameObject> gEMush;
  float speed = 1;
  float xAmount = 0;
  int lmPlayer = 0;
  std::string animFly = "fly", animDie = "die", animDrag = "drag";
  Vector3 desPosX, vCurrentPos;
  bool isMoveLeft = true;
  float time2SpawmWorm = 0;
  float normalSpeed = 1.5f;
  float crazySpeed = 3;
  float timeToCrazy = 0, timeToNormal = 0;
  float timeDrag = 0;
  bool isCrazy = false;
  Ref<SkeletonAnimation> sAnim;
  Ref<Rigidbody2D> rb;
  Ref<BoxCollider2D> box;
  Ref<Transform> finish;
  float dis = 0;
  std::vector<bool> dropEnemy;
  int segmentCount = 0;
  float segmentLenght = 3;
  float startPos = 0;
  RaycastHit2D hit1, hit2, hit3;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(Collider2D* other) override;

  void Die();
  void Moving();
  void SpawmWorm();
  void DragEnemy();
  void ResetDrag();
  void ChangeSpeed();
  void FlipX(float sign);
  bool IsDead() const { return Playing(animDie); }

  BulletHitTarget::Rank bulletRank() const override { return BulletHitTarget::Rank::Other; }
  bool OnBulletHit(Bullet& ball, BulletContact contact) override;

 private:
  void Die(const char* cause);
  bool Playing(const std::string& name) const;
};

}  // namespace tavlo
