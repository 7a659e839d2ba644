#pragma once
// A marker with a destination; it does nothing.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tavlo {

class Transform;

class Arrow : public ComponentOf<Arrow> {
 public:
  Ref<Transform> gDestination;
};

}  // namespace tavlo
