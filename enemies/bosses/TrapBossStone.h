#pragma once
// Marks a trap of the stone boss's row; the trap's tag and layer decide how it hurts the hero.
#include "engine/core/Component.h"

namespace tavlo {

class TrapBossStone : public ComponentOf<TrapBossStone> {};

}  // namespace tavlo
