#pragma once
// The duck's spinning stone (and the fixed cannon's ball): it flies straight by itself along vDir,
// or, when isMoveForward is off, as its thrower's push sends it. It hurts the hero by the shots'
// rule and breaks on blocks and on the level's ground.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tavlo {

class Rigidbody2D;

class EStoneFly : public ComponentOf<EStoneFly> {
 public:
  float speed = 3;
  bool isMoveForward = true;
  Vector2 vDir{-1, 0};
  Ref<Rigidbody2D> rig;

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D* other) override;

  void Swing();
};

}  // namespace tavlo
