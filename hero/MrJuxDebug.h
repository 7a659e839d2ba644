#pragma once
// The play screen's debug switch: once it starts, the engine's log is silent, and its own log and
// probe-drawing helpers do nothing, so probes can stay marked in the enemies' code at no cost.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tavlo {

class MrJuxDebug : public ComponentOf<MrJuxDebug> {
 public:
  void Start() override;

  static void Log(const std::string& mess);
  static void LogError(const std::string& mess);
  static void Draw(Vector3 start, Vector3 end);
};

}  // namespace tavlo
