#pragma once
// A flame jet pointing up or down: 1 s quiet, then 1 s of flame, for the whole play.
#include "engine/core/Component.h"

namespace tavlo {

class GameObject;

class Gun : public ComponentOf<Gun> {
 public:
  enum class Direction { UP = 0, DOWN = 1 };

  Direction dir = Direction::UP;
  float angle = 0;
  Ref<GameObject> gFireParticle;  // the flame: the first child
  float time2Shoot = 0;

  void Start() override;
  void Update() override { Shoot(); }
  void Shoot();
  Coroutine DelayShoot();

 private:
  void SetFlame(bool on);
};

}  // namespace tavlo
