#pragma once
// A platform that rises and sinks (carrying the hero), slides to a far x, or falls 0.35 s after the
// hero touches it. Moves only while the hero is within 10; left 10 or more behind, it switches off.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tavlo {

class Rigidbody2D;

class MovingPlatform : public ComponentOf<MovingPlatform> {
 public:
  enum class TypePlaform { platform_vertical = 0, platform_gravity = 1, platform_horizontal = 2 };

  int lsma = 0;
  bool isFalling = false;
  bool isHiddenMap = false;
  float posX = 0;  // the far x of the horizontal kind (map setting "posX")
  bool isCheckMoveLeft = false, isCheckMoveRight = false;
  float speed = 0.5f;
  Vector3 desPosY, desPosX, vCurrentPos;
  bool isMoveUp = true;
  bool isMoveLeft = true;
  Ref<Rigidbody2D> rig;
  Ref<Transform> tavlo;
  std::vector<Vector3> lstPosLeft;
  TypePlaform typePlaform = TypePlaform::platform_vertical;
  float point1 = -0.8f, point2 = 1.2f;
  int x = 1;
  Vector2 vDir;
  int indexL = 0;
  bool isStay = false;
  float timeCountDown = 0;

  static constexpr float kHorizontalStepPerFrame = 0.025f;
  static constexpr float kFallDelay = 0.35f;
  static constexpr float kDefaultRun = 4;
  // A released platform that has fallen this far below the map is gone for good.
  static constexpr float kGoneBelowY = -10;

  void Start() override;
  void LateUpdate() override;
  void OnCollisionEnter2D(const Collision2D& c) override;
  void OnCollisionExit2D(const Collision2D& c) override;
  void MoveVertical();
  void Moving();
};

}  // namespace tavlo
