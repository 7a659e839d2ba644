#pragma once
// The boosting snail. General enemies turn back when they meet one; its own walk, boost and slide
// come with that kind, so until then it has no behaviour.
#include "engine/core/Component.h"

namespace tavlo {

class SnailNew : public ComponentOf<SnailNew> {
 public:
  SnailNew() { ++count_; }
  SnailNew(const SnailNew& o) : ComponentOf(o) { ++count_; }
  ~SnailNew() override { --count_; }
  // Whether any is there at all (templates too): the general enemies look ahead for one only then.
  static bool AnyExists() { return count_ > 0; }

 private:
  static inline int count_ = 0;
};

}  // namespace tavlo
