#pragma once
// The boosting snail. General enemies turn back when they meet one; its own walk, boost and slide
// come with that kind, so until then it has no behaviour.
#include "engine/core/Component.h"

namespace tavlo {

class SnailNew : public ComponentOf<SnailNew> {};

}  // namespace tavlo
