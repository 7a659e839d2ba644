/*
 * Switches off its whole object, not just this component.
 */
#include "core/PrepareStart.h"

#include "engine/core/GameObject.h"

namespace tavlo {

void PrepareStart::PrepareEnded() { gameObject()->SetActive(false); }

TAVLO_OPERATION(PrepareStart, PrepareEnded);

}  // namespace tavlo
