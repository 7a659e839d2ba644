#pragma once
// Marks an enemy dropped by an enemy hole. General enemies keep its layers and skip its turns; its
// fall and landing come with the hole, so until then it has no behaviour.
#include "engine/core/Component.h"

namespace tavlo {

class EWormCopy : public ComponentOf<EWormCopy> {};

}  // namespace tavlo
