/*
 * Makes the items and debris that blocks release, by copying templates the hero holds, and keeps
 * the counts for the run's report. Each Init method finds the hero, gives up if he is dead,
 * copies, activates and counts. Items also go on a watch list, which Update polls to learn which
 * were picked up.
 */
#include "level/InitObject.h"

#include <algorithm>

#include "core/GameData.h"
#include "core/SoundBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "hero/TavloPlayerController.h"
#include "level/BlockStats.h"
#include "level/Diamond.h"

namespace tavlo {

void InitObject::Awake() { instance = this; }

// Makes the spawner on first use. The instance is assigned here as well as in Awake, so the result
// does not depend on when Awake runs.
InitObject* InitObject::Get() {
  if (instance) return instance.get();
  GameObject* g = GameObject::Create("InitObject");
  auto* spawner = g->AddComponent<InitObject>();
  instance = spawner;
  spawner->tavloController = TavloPlayerController::Instance;
  return spawner;
}

TavloPlayerController* InitObject::Hero() {
  // An empty reference is looked up again, so a spawner made before the hero still finds him
  // later. The result can be null, which is why callers test it before reading a template.
  if (!tavloController) tavloController = TavloPlayerController::Instance;
  return tavloController.get();
}

GameObject* InitObject::Copy(GameObject* original, Vector3 at, const char* kind) {
  if (!original) {
    Log::Error(Log::Cat("InitObject: the hero has no ", kind, " template; nothing made"));
    return nullptr;
  }
  GameObject* copy = Instantiate(original, at);
  if (!copy) return nullptr;
  // Clears any rotation or upside-down mirroring, so the copy stands upright whatever state its
  // template is in.
  copy->transform().SetEulerZ(0);
  copy->transform().SetLocalMirrorY(false);
  return copy;
}

void InitObject::InitMush(Vector3 p) {
  TavloPlayerController* hero = Hero();
  if (TavloPlayerController::IsDead(hero)) return;
  GameObject* t = (hero ? hero->gMush.get() : nullptr);
  // The place comes from the caller, but the depth comes from the template. Without a template the
  // 0 is never used, since Copy then returns null.
  GameObject* g = Copy(t, {p.x, p.y + kMushLift, t ? t->transform().position().z : 0}, "mushroom");
  if (!g) return;
  // Must happen before Update next sees the watch list, where an inactive copy counts as picked
  // up.
  g->SetActive(true);
  SoundBase::Play(&SoundBase::mushroom_appear);
  ++BlockStats::spawned["mush"];
  watched_.push_back({"mush", g});
}

void InitObject::InitShield(Vector3 p) {
  TavloPlayerController* hero = Hero();
  if (TavloPlayerController::IsDead(hero)) return;
  GameObject* t = (hero ? hero->gStar.get() : nullptr);
  GameObject* g = Copy(t, {p.x, p.y + kStarLift, t ? t->transform().position().z : 0}, "star");
  if (!g) return;
  g->SetActive(true);
  SoundBase::Play(&SoundBase::mushroom_appear);
  ++BlockStats::spawned["star"];
  watched_.push_back({"star", g});
}

void InitObject::InitDiamond(Vector3 p) {
  TavloPlayerController* hero = Hero();
  if (TavloPlayerController::IsDead(hero)) return;
  GameObject* t = (hero ? hero->gDiamond.get() : nullptr);
  GameObject* g = Copy(t, {p.x, p.y, t ? t->transform().position().z : 0}, "diamond");
  if (!g) return;
  // Added inactive would not matter; it wakes with the activation below.
  g->AddComponent<Diamond>();
  g->SetActive(true);
  ++BlockStats::spawned["diamond"];
  watched_.push_back({"diamond", g});
}

void InitObject::InitBomb(Vector3 p) {
  TavloPlayerController* hero = Hero();
  if (TavloPlayerController::IsDead(hero)) return;
  GameObject* t = (hero ? hero->gBomb.get() : nullptr);
  GameObject* g = Copy(t, {p.x, p.y, t ? t->transform().position().z : 0}, "fire item");
  if (!g) return;
  g->SetActive(true);
  ++BlockStats::spawned["bomb"];
  watched_.push_back({"bomb", g});
}

// The debris is only decoration: score, block count and statistics are added even when no copy
// could be made. It is not watched, and removes itself after kDebrisLife.
void InitObject::InitBrokenBlock(Vector3 p) {
  TavloPlayerController* hero = Hero();
  if (TavloPlayerController::IsDead(hero)) return;
  SoundBase::Play(&SoundBase::block_destroyed);
  GameObject* g = Copy((hero ? hero->brokenBlock.get() : nullptr), p, "brick debris");
  if (g) {
    g->SetActive(true);
    Destroy(g, kDebrisLife);
  }
  GameData::scores += kBrickScore;
  GameData::SetDestroyableBlock(1);
  ++BlockStats::broken;
}

// An item counts as taken once its pickup has switched it off (the copies are never switched off
// otherwise); a copy that is simply destroyed is dropped without counting.
void InitObject::Update() {
  for (auto& s : watched_) {
    // The reference is empty once the object has been destroyed; such an entry is skipped here and
    // erased below.
    if (!s.object) continue;
    if (!s.object->activeSelf()) {
      ++BlockStats::pickedUp[s.kind];
      // Clearing the reference marks the entry for removal without changing the list while it is
      // being walked, and keeps the pickup from being counted twice.
      s.object = nullptr;
    }
  }
  std::erase_if(watched_, [](const Spawned& s) { return !s.object; });
}

// The counters are read when the report function runs, not when it is registered at program start.
static RunnerReportRegistrar blocksReport("blocks", [] {
  return Json{{"bumped", BlockStats::bumped}, {"broken", BlockStats::broken}, {"hiddenFound", BlockStats::hiddenFound}};
});

// A kind appears only once it has been counted, so a missing key means none. Coins are the
// exception: their entry is always written, from the game data and not from the watch list.
static RunnerReportRegistrar itemsReport("items", [] {
  Json spawned = Json::object(), picked = Json::object();
  for (auto& [k, v] : BlockStats::spawned) spawned[k] = v;
  for (auto& [k, v] : BlockStats::pickedUp) picked[k] = v;
  // Coins taken in the running level, level coins and block coins alike.
  picked["coin"] = GameData::totalCoinx2;
  return Json{{"spawned", spawned}, {"pickedUp", picked}};
});

}  // namespace tavlo
