#pragma once
// The finish pole's ground marker ("posGroundFinish"). The slide down the pole ends a fixed stand
// height above it (0.45 small, 0.70 big); the marker keeps itself that far under where the hero's
// centre is when he stands on the ground at the pole's foot, for the size he has now, so the slide
// ends with him on his feet instead of dropping the rest of the way.
#include "engine/core/Component.h"

namespace tavlo {

class GroundFinish : public ComponentOf<GroundFinish> {
 public:
  // The marker's height above the ground it stands for, for a small or a big hero.
  static float HeightFor(bool big);

  void Start() override;
  void Update() override;

 private:
  void Place();
};

}  // namespace tavlo
