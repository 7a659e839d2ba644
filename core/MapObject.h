#pragma once
// The values a level template writes on a placeholder or a brick: what to spawn (or which sprite a
// brick shows) and an optional health / bonus kind.
#include <string>

#include "engine/core/Component.h"

namespace tavlo {

class MapObject : public ComponentOf<MapObject> {
 public:
  std::string mapObjType;
  std::string mapObjHealth;
};

}  // namespace tavlo
