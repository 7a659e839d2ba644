/*
 * Start joins fixed text and two numbers into one error entry.
 */
#include "level/MrJux1.h"

#include "engine/core/Log.h"

namespace tavlo {

void MrJux1::Start() { Log::Error(Log::Cat("-----------> ", 12, ",", 3)); }

}  // namespace tavlo
