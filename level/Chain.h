#pragma once
// A chain of fire turning 20 degrees per second about its pivot, near the camera, in a direction
// drawn at start. Its parts hurt as a trap does.
#include "engine/core/Component.h"

namespace tavlo {

class Chain : public ComponentOf<Chain> {
 public:
  float speed = 20;
  float x = 0;
  float flipValue = 1;
  Ref<Transform> cam;
  bool checkChain2 = false;  // map setting "checkChain2": always turns the -1 way

  static constexpr float kCameraRange = 8;

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace tavlo
