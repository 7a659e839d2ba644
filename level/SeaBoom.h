#pragma once
// A sea mine: the hero's fireball (tag "Bullet") sets it off, and it is gone 1 s later. Its contact
// with the hero is the hero's own ("sea_bomb" in its tag).
#include "engine/core/Component.h"

namespace tavlo {

class Animator;
class CircleCollider2D;

class SeaBoom : public ComponentOf<SeaBoom> {
 public:
  bool isCanon = false;
  Ref<Animator> anim;
  bool isShoot = true;
  Ref<CircleCollider2D> circle;

  static constexpr float kDestroyAfter = 1;

  void Start() override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void DestroyBomb();
};

}  // namespace tavlo
