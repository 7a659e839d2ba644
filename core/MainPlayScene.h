#pragma once
// The play screen "mainPlay": its builder, the runner's --level option and the "play" report.
#include "engine/core/Json.h"

namespace tavlo {

struct MainPlayScene {
  // Builds the screen's objects: the level holder, the controller with its panels, the hero and the camera.
  static void Build();
  // Sets the run state as the level map does when a level is chosen (level, map kind, missions, resets).
  static void ChooseLevel(int level);
  // The "play" section of the run report.
  static Json Report();
  // Resource path of the hero's template, copied into the screen when registered.
  static constexpr const char* kHeroTemplate = "Prefabs/TavloPlayer";
};

}  // namespace tavlo
