#include "enemies/HeroHitTarget.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace tavlo {

std::vector<HeroHitTarget*> HeroHitTarget::On(const GameObject& object) {
  std::vector<HeroHitTarget*> targets = object.GetComponents<HeroHitTarget>();
  std::stable_sort(targets.begin(), targets.end(),
                   [](const HeroHitTarget* a, const HeroHitTarget* b) { return a->rank() < b->rank(); });
  return targets;
}

void HeroHitTarget::NoTarget(const GameObject& object, const char* check) {
  static bool said = false;
  if (said) return;
  said = true;
  Log::Info(Log::Cat("hero ", check, " check: '", object.name, "' on layer ", object.layer(),
                     " has no enemy or boss rules (the bosses are not built); its hits are ignored"));
}

}  // namespace tavlo
