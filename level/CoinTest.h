#pragma once
// Developer test component: measures half the visible width from the main camera.
#include "engine/core/Component.h"

namespace tavlo {

class Animator;
class Renderer;

class CoinTest : public ComponentOf<CoinTest> {
 public:
  Ref<Animator> anim;
  Ref<Transform> cam;
  float dis = 0;
  bool checkAnim = false;

  void Start() override;
  void FixedUpdate() override {}
};

}  // namespace tavlo
