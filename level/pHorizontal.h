#pragma once
// A sideways shuttle between start x - posX and start x + posX, carrying the hero while he touches it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tavlo {

class pHorizontal : public ComponentOf<pHorizontal> {
 public:
  enum class TypeMove { left = 0, right = 1, none = 2 };

  float posX = 3;  // the half range (map setting "posX")
  Vector3 vCurrentPos;
  std::vector<Vector3> lstPosLeft;
  int indexL = 0;
  float speedMove = 2;  // map setting "speedMove"
  Vector2 direct;
  float issRound = 1;
  float startRound = 1;
  TypeMove typeMove = TypeMove::right;  // map setting "typeMove": left, right or none

  void Start() override;
  void Update() override;
  void OnCollisionEnter2D(const Collision2D& c) override;
  void OnCollisionStay2D(const Collision2D& c) override;
  void OnCollisionExit2D(const Collision2D& c) override;
};

}  // namespace tavlo
