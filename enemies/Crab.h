#pragma once
// A slow ground patrol that turns at ledges, walls and other crabs, and hurts the hero it touches
// (the shield does not protect from it).
#include "enemies/Enemy.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/RaycastHit2D.h"

namespace tavlo {

class Crab : public ComponentOf<Crab> {
 public:
  int lmPlayer = 0, lmMap = 0;
  float flip = 1;  // 1 walks towards negative x
  RaycastHit2D hitAhead;

  void FixedUpdate() override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void Flip(int dir, int mul);
  void BossTurnBack() { Flip(static_cast<int>(-flip), 1); }

 private:
  Ref<Enemy> enemy_;  // the general enemy on this object, looked up once
};

}  // namespace tavlo
