#pragma once
// The bat: hangs on its perch until the hero comes within 6 units in x (on a boss map at once), then
// swoops once along a curve through the point where he stood and up past him, and vanishes.
#include <string>
#include <vector>

#include "enemies/EnemyBase.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/physics/BoxCollider2D.h"

namespace tavlo {

class Transform;

class NBat : public ComponentOf<NBat, EnemyBase> {
 public:
  float maxHeight = 0;
  Ref<Transform> posPlayer;
  float duration = 100;
  Vector3 startPos;
  float speedX = 0, speedY = 0;
  float preTime = 0.01f;
  float disTarget = 6;
  float time = 0;
  bool hopping = false;
  Ref<BoxCollider2D> box;
  Ref<SkeletonAnimation> anim;
  std::string idle = "idle", move = "move", die = "die";
  bool meetPlayer = false;
  int score = 100;
  float posCamCheck = 0;
  Vector3 vtPos[3];
  std::vector<Vector3> lstPos;
  bool checkLevelBoss = false;
  float localStart = 1;
  Vector2 temp{100, 100};
  float flip = 90;
  bool check = false;
  float speed = 2;

  void Start() override;
  void Update() override;
  void Die() override;

  void CheckFlip();
  void RotationBat();
  Coroutine ParabolMove(Vector3 dest, float time);
};

}  // namespace tavlo
