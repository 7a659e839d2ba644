#pragma once
// A panel that, while shown and modal, takes all UI input: controls outside the topmost modal
// panel get nothing, and a press outside its controls is swallowed.
#include "engine/core/Component.h"

namespace tavlo {

class Panel : public ComponentOf<Panel> {
 public:
  bool modal = true;
};

}  // namespace tavlo
