#pragma once
// A lava fireball that leaps from its start up to the scene height -1 and falls back, near the hero.
// The star shield does not protect against it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tavlo {

class FireBall : public ComponentOf<FireBall> {
 public:
  float speed = 4;
  Vector3 vCurrentPos;
  bool isMoveUp = true;

  // The fixed top of every leap. Our maps put the view's resting centre at y 7.5; the top is 1 below it.
  static constexpr float kTopY = 6.5f;
  static constexpr float kHeroRange = 7;

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void FlipY(float sign);
};

}  // namespace tavlo
