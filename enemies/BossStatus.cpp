/*
 * Keeps the bosses in the order they joined and serves the runner's "boss" report: the registered
 * function asks Current for the first live one and turns its BossView into Json, or gives an empty
 * Json when there is none.
 */
#include "enemies/BossStatus.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"

namespace tavlo {

void BossStatus::Join(const Component* owner, const BossStatus* status) {
  if (!owner || !status || !owner->gameObject() || owner->gameObject()->isTemplate()) return;
  std::erase_if(all_, [](const Entry& e) { return !e.owner; });
  all_.push_back({const_cast<Component*>(owner), status});
}

const BossStatus* BossStatus::Current() {
  for (const Entry& e : all_) {
    // status is a plain pointer into the owner's object, so the owner is tested before it is
    // handed out.
    Component* c = e.owner.get();
    if (c && c->gameObject() && !c->gameObject()->isDestroyed()) return e.status;
  }
  return nullptr;
}

void BossStatus::Reset() { all_.clear(); }

namespace {
RunnerReportRegistrar bossReport("boss", []() -> Json {
  const BossStatus* b = BossStatus::Current();
  if (!b) return Json();
  const BossStatus::View v = b->BossView();
  return Json{{"kind", v.kind},
              {"state", v.state},
              {"hitsLeft", v.hitsLeft},
              {"hurtable", v.hurtable},
              {"fightStarted", v.fightStarted},
              {"dead", v.dead},
              {"healthBar", v.healthBar}};
});
}  // namespace

}  // namespace tavlo
