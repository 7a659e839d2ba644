#pragma once
// A turret: its barrel follows the hero, and while he is within 7 it fires one of its five pooled
// shots every 2 s from the muzzle (child 0 of its child 0), a slot at a time in turn.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tavlo {

class GameObject;
class Transform;

class MovingCanon : public ComponentOf<MovingCanon> {
 public:
  static constexpr int kPool = 5;
  static constexpr float kRange = 7;
  static constexpr float kForce = 250;

  Ref<Transform> trTarget;
  Ref<Transform> gGunBarrel;
  Ref<GameObject> gBullet_;
  float timeToShoot = 2;
  std::vector<Ref<GameObject>> allBullets;
  int bulletIndex = -1;
  bool isShoot = false;
  float timeShootAgain = 0;
  Vector3 vBulletPos;
  Vector3 vTargetAngel;
  float rotation_z = 0;

  void Start() override;
  void Update() override;
  void Shoot();
  void ShootBullet();

 private:
  Transform* Muzzle() const;
};

}  // namespace tavlo
