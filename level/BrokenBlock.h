#pragma once
// One piece of brick debris: it hops out sideways on a sine arc and is gone soon after.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace tavlo {

class BrokenBlock : public ComponentOf<BrokenBlock> {
 public:
  int dir = 1;        // the side of the flight
  bool isUp = false;  // a high piece
  int index = 0;      // the brick's look (written on the template before each break)
  std::vector<Sprite> spr;
  bool hopping = false;
  float hopHeight = 1.55f;

  static constexpr float kReach = 0.8f;
  static constexpr float kHighArc = 1.55f;
  static constexpr float kLowArc = 1.f;
  static constexpr float kHighTime = 0.95f;
  static constexpr float kLowTime = 1.05f;
  static constexpr float kLife = 1.5f;

  void Start() override;
  void Update() override;
  Coroutine Hop(Vector3 destination, float time);
  Coroutine Disapear();
};

}  // namespace tavlo
