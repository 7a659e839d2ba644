#pragma once
// A touch tracker from the controls' first draft: it keeps its fields and does nothing each frame.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/RaycastHit2D.h"

namespace tavlo {

class TouchController : public ComponentOf<TouchController> {
 public:
  int touchInputMask = 0;
  std::vector<Ref<GameObject>> touchList;
  std::vector<Ref<GameObject>> touchesOld;
  RaycastHit2D hit;

  void Update() override;
};

}  // namespace tavlo
