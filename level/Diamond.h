#pragma once
// Added by the spawner to a released diamond: its colliders come on 0.5 s after it starts, so the
// hero cannot take it while it is still inside its block.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tavlo {

class Diamond : public ComponentOf<Diamond> {
 public:
  Vector3 vDes;
  Vector3 vCur;

  static constexpr float kArmDelay = 0.5f;

  void OnEnable() override;
  void Start() override;

 private:
  Coroutine EnableColliders();
};

}  // namespace tavlo
