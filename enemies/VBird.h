#pragma once
// Marks a V-bird: the hero's upward hit leaves it alone.
#include "engine/core/Component.h"

namespace tavlo {

class VBird : public ComponentOf<VBird> {};

}  // namespace tavlo
