#pragma once
// Starts the social SDK when placed in a scene, and says so when a user is already logged in.
#include "engine/core/Component.h"

namespace tavlo {

class FBController : public ComponentOf<FBController> {
 public:
  void Awake() override;
};

}  // namespace tavlo
