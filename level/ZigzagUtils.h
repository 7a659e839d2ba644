#pragma once
// Carries no behaviour; the zigzag's template keeps it.
#include "engine/core/Component.h"

namespace tavlo {

class ZigzagUtils : public ComponentOf<ZigzagUtils> {};

}  // namespace tavlo
