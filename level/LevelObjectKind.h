#pragma once
// Marks a level object with the template it was made from, for the runner's "objects" counts.
#include <string>

#include "engine/core/Component.h"

namespace tavlo {

class LevelObjectKind : public ComponentOf<LevelObjectKind> {
 public:
  LevelObjectKind() = default;
  LevelObjectKind(std::string name, bool isMover) : templateName(std::move(name)), mover(isMover) {}
  std::string templateName;
  bool mover = false;  // a platform or another moving surface
};

}  // namespace tavlo
