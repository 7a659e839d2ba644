#pragma once
// Keeps this object level with another one in x (its own y and z stay), once every frame's
// updates are done.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace tavlo {

class FollowPlayer : public ComponentOf<FollowPlayer> {
 public:
  Ref<Transform> player;
  Vector3 offset;

  void Start() override;
  void LateUpdate() override;
};

}  // namespace tavlo
