#pragma once
// Developer test component: one error line in the log when it starts.
#include "engine/core/Component.h"

namespace tavlo {

class MrJux1 : public ComponentOf<MrJux1> {
 public:
  void Start() override;
  void Update() override {}
};

}  // namespace tavlo
