#pragma once
// Surface settings shared by colliders. Box2D mixes friction as sqrt(f1*f2) and bounciness as the max.
#include <string>

namespace tavlo {

struct PhysicsMaterial2D {
  std::string name;
  float friction = 0.4f;
  float bounciness = 0.f;
};

}  // namespace tavlo
