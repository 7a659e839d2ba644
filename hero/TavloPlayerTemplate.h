#pragma once
// Where the hero's template lives, and the one way to place him in a level.
#include "engine/core/Math.h"

namespace tavlo {

class GameObject;

struct TavloPlayerTemplate {
  static constexpr const char* kPath = "Prefabs/TavloPlayer";
  // The hero's fireball, copied by each throw (the template of the fireball's own code).
  static constexpr const char* kBulletPath = "Prefabs/Bullet";

  // A copy of the hero at `position`, named "TavloPlayer" as the contact rules expect (a plain copy
  // would carry the "(Clone)" suffix). None when the template is missing.
  static GameObject* Spawn(Vector3 position);
};

}  // namespace tavlo
