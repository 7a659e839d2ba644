/*
 * Clears the used flag at start, so a value set earlier is lost.
 */
#include "core/MapObjectActive.h"

namespace tavlo {

void MapObjectActive::Start() { isActive = false; }

}  // namespace tavlo
