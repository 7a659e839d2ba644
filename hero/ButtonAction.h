#pragma once
// A ray-picking draft of the on-screen buttons: it recognises the button under the pointer by name
// and acts on none of them.
#include "engine/core/Component.h"

namespace tavlo {

class ButtonAction : public ComponentOf<ButtonAction> {
 public:
  void Start() override;
  void Update() override;
  void CastRay();
};

}  // namespace tavlo
