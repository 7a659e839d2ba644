#pragma once
// A fixed cannon: while the hero is within 8 it makes a shot due every 3 s; its firing animation
// sets the shot off (InitBullet, an event of that animation) at its muzzle marker.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tavlo {

class Animator;
class GameObject;

class Canon : public ComponentOf<Canon> {
 public:
  static constexpr float kRange = 8;
  static constexpr float kEvery = 3;

  Ref<GameObject> gBullet;     // the muzzle marker
  Ref<GameObject> gBulletPre;  // the shot
  Ref<Animator> anim;
  bool isShoot = false;
  float timeShootAgain = 0;

  void Start() override;
  void Update() override;
  void InitBullet();
};

}  // namespace tavlo
