/*
 * Passes one hit from the hero to the HeroHitTarget components on an object. The four checks
 * differ only in the question they ask: each gives AskInRank a callable, which is fed one target
 * at a time from On's sorted list until the answer is true. When the list is empty, NoTarget takes
 * over instead.
 */
#include "enemies/HeroHitTarget.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "hero/TavloPlayerController.h"

namespace tavlo {

std::vector<HeroHitTarget*> HeroHitTarget::On(const GameObject& object) {
  std::vector<HeroHitTarget*> targets = object.GetComponents<HeroHitTarget>();
  std::stable_sort(targets.begin(), targets.end(),
                   [](const HeroHitTarget* a, const HeroHitTarget* b) { return a->rank() < b->rank(); });
  return targets;
}

template <class Ask>
void HeroHitTarget::AskInRank(const GameObject& object, const char* check, Ask ask) {
  const std::vector<HeroHitTarget*> targets = On(object);
  if (targets.empty()) return NoTarget(object, check);
  for (HeroHitTarget* t : targets)
    if (ask(*t, targets)) return;
}

void HeroHitTarget::Stomp(const GameObject& object, TavloPlayerController& hero) {
  // Answering true without calling OnStomp ends the walk with no effect; the targets are sorted,
  // so the ones left also rank after Spider. With a Boss (20) and an Enemy (80) on one object, the
  // Enemy is never stomped, even if the Boss answers false.
  AskInRank(object, "stomp", [&hero](HeroHitTarget& t, const std::vector<HeroHitTarget*>& all) {
    const bool boss =
        std::any_of(all.begin(), all.end(), [](const HeroHitTarget* o) { return o->rank() == Rank::Boss; });
    // The boss and hit-count kinds take every stomp; the others only a real one.
    if (t.rank() > Rank::Spider && (boss || hero.isHaveImmortal || hero.grounded)) return true;
    return t.OnStomp(hero);
  });
}

void HeroHitTarget::HeadHit(const GameObject& object, TavloPlayerController& hero) {
  AskInRank(object, "head", [&hero](HeroHitTarget& t, const auto&) { return t.OnHeadHit(hero); });
}

void HeroHitTarget::SideHit(const GameObject& object, TavloPlayerController& hero) {
  AskInRank(object, "side", [&hero](HeroHitTarget& t, const auto&) { return t.OnSideHit(hero); });
}

HeroHitTarget::Foot HeroHitTarget::FootStomp(const GameObject& object, CheckGround& foot, TavloPlayerController* hero) {
  // Stays Ignored both when there is no target and when none reacts, so the caller can't tell the
  // two apart.
  Foot result = Foot::Ignored;
  AskInRank(object, "foot", [&](HeroHitTarget& t, const auto&) {
    result = t.OnFootStomp(foot, hero);
    return result != Foot::Ignored;
  });
  return result;
}

void HeroHitTarget::NoTarget(const GameObject& object, const char* check) {
  static bool said = false;
  if (said) return;
  said = true;
  Log::Info(Log::Cat("hero ", check, " check: '", object.name, "' on layer ", object.layer(),
                     " has no enemy or boss rules (the bosses are not built); its hits are ignored"));
}

}  // namespace tavlo
