#pragma once
// The triple chain: a wheel of three chains turning 60 degrees per second near the camera (the level
// loader turns it the other way for a placeholder with a health value).
#include "engine/core/Component.h"

namespace tavlo {

class ThreeChain : public ComponentOf<ThreeChain> {
 public:
  float speed = 60;
  float x = 0;
  float flipValue = 1;
  Ref<Transform> cam;

  static constexpr float kCameraRange = 10;

  void Start() override;
  void Update() override;
};

}  // namespace tavlo
