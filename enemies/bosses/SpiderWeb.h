#pragma once
// The trigger along a spider's thread: when the hero dies, the thread object it hangs on goes off.
#include "engine/core/Component.h"

namespace tavlo {

class SpiderWeb : public ComponentOf<SpiderWeb> {
 public:
  void Start() override;
  void ActiveFalseDie();
};

}  // namespace tavlo
