#pragma once
// The flying fish: while the hero is within 4 units in x it leaps from its spot up to posY_ above and
// falls back. Touching it hurts; a fireball (+100) or the shield (counted) kills it.
#include "enemies/BulletHitTarget.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tavlo {

class GameObject;

class FlyingFish : public ComponentOf<FlyingFish>, public BulletHitTarget {
 public:
  float posY_ = 2.5f;
  Vector3 vDesPos, vCurPos;
  bool isMoveUp = true;
  float speedUp = 3;
  bool isDie = false;

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D* other) override;
  // A live fireball's trigger contact.
  BulletHitTarget::Rank bulletRank() const override { return BulletHitTarget::Rank::Other; }
  bool OnBulletHit(Bullet& ball, BulletContact contact) override;
};

}  // namespace tavlo
