#pragma once
// A platform that climbs through four points up to 4.5 above its start and back, carrying the hero.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tavlo {

class Zigzag : public ComponentOf<Zigzag> {
 public:
  bool isLeft = false;  // map setting "isLeft"
  float speed = 3.5f;
  Vector3 curPos;
  int indexL = 1;
  std::vector<Vector3> lstPosLeft;

  void Start() override;
  void Update() override;
  void OnCollisionEnter2D(const Collision2D& c) override;
  void OnCollisionExit2D(const Collision2D& c) override;
};

}  // namespace tavlo
