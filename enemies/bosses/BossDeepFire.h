#pragma once
// The fire boss flies: after one aimed fireball it dives, glides to a random x between its markers,
// shows its shadow, climbs back and fires, an aimed fireball on two passes out of three and a spread
// of three on every third, for as long as it lives.
#include <string>

#include "enemies/bosses/BossBase.h"
#include "engine/core/Transform.h"

namespace tavlo {

class BossDeepFire : public ComponentOf<BossDeepFire, BossBase> {
 public:
  static constexpr float kShotForce = 250;
  static constexpr float kSpreadDivisor = -25.330227f;

  std::string shoot1 = "shoot1", shoot2 = "shoot2", down = "down", up = "up";
  Ref<GameObject> fire;
  Ref<Transform> posDown, posMax, posMin, posFire, posShootThree;
  Ref<GameObject> spriteShadow;
  Ref<GameObject> posHead;
  float posYstart = 0;
  float localScale = 1;
  int cycleCount = 0;
  int temp = -1;
  bool check = false;
  float speedMoveY = 1;
  Vector2 posFireBullet;
  int count = 0;
  float rotation_z = 0;

  void Start() override;
  void Move() override;

  void Shoot(Vector2 target);
  void ShootThree();
  void CheckFlip();

 private:
  Coroutine AttackCycle();
  Vector2 HeroPosition() const;
};

}  // namespace tavlo
