#pragma once
// A platform of the wheel: it carries the hero while he touches it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Colors.h"
#include "engine/render/LineRenderer.h"
#include "level/RotateMotor.h"

namespace tavlo {

class PlatformMotor : public ComponentOf<PlatformMotor> {
 public:
  Ref<Transform> trDOT, trTarget;
  Color c1 = Color::white(), c2 = Color::white();
  bool isFollow = false;
  float moveSpeed = 0;
  Ref<LineRenderer> lineRenderer;
  int lmPlayer = 0;
  std::vector<Vector3> lstPos;
  bool isStay = false;
  Ref<RotateMotor> dot;

  void OnCollisionEnter2D(const Collision2D& c) override;
  void OnCollisionStay2D(const Collision2D& c) override;
  void OnCollisionExit2D(const Collision2D& c) override;
};

}  // namespace tavlo
