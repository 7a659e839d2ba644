#pragma once
// The boxer: takes three hits. Within its reach it walks at the hero and faces him, and after 3 s of
// walking turns crazy for 5 s: faster, with its two fists out. A stomp costs a hit and makes it blink
// 1.4 s (no stomp counts meanwhile); each fireball costs a hit; the shield or a sliding snail kills it.
#include <string>

#include "enemies/BulletHitTarget.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody2D.h"

namespace tavlo {

class GameObject;
class Transform;

class EBoxer : public ComponentOf<EBoxer>, public BulletHitTarget {
 public:
  static constexpr int kLayer = 16;
  static constexpr int kLayerBlink = 23;

  Ref<Transform> trTarget;
  float speed = 1.5f;
  int lmMap = 0, lmPlayer = 0;
  bool isCrazy = false;
  float distanceWPlayer = 6;
  int totalHit = 3;
  Ref<GameObject> gLHand, gRHand;
  std::string animDie = "die", animHit = "hit", animWalk = "walk", animIdle = "idle";
  Ref<Rigidbody2D> rig;
  float normalSpeed = 1.5f;
  float crazySpeed = 3;
  float timeToCrazy = 0, timeToNormal = 0;
  bool isCanMove = false;
  bool isHitPlayer = false;
  Ref<SkeletonAnimation> sAnim;
  bool isDie = false;
  bool hitUp1 = false, hitUp2 = false, hitUp3 = false, hitUp4 = false, hitUp5 = false;
  bool isBlink = false;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(Collider2D* other) override;

  // One frame of the death: the fade, and at its end the count, once.
  void Die();
  void Moving();
  void ActiveCrazyState();
  void FlipX(int n);
  void ChangeLayerID(int layerID);
  Coroutine Wait(float seconds);
  void Blink();
  // A live fireball's trigger contact.
  BulletHitTarget::Rank bulletRank() const override { return BulletHitTarget::Rank::Other; }
  bool OnBulletHit(Bullet& ball, BulletContact contact) override;

 private:
  void Play(const std::string& name);
  bool counted_ = false;
  const char* cause_ = "stomp";
};

}  // namespace tavlo
