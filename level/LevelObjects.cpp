/*
 * Helpers that moving surfaces and hazards call to find the hero, carry him, hurt him and read map
 * settings. Riding is counted in a RiderContacts component on the carrier, so several touching
 * colliders act as one ride. Run counts gather in the static Stats and are read when the "objects"
 * report section is built.
 */
#include "level/LevelObjects.h"

#include <algorithm>

#include "core/GameController.h"
#include "core/GameData.h"
#include "core/MapSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "hero/FunctionItem.h"
#include "hero/PlayerDie.h"
#include "hero/TavloPlayerController.h"
#include "level/LevelObjectKind.h"
#include "level/RiderContacts.h"

namespace tavlo::objects {

Transform* Hero() {
  if (auto gc = GameController::Instance.get(); gc && gc->gPlayer) return gc->gPlayer.get();
  if (auto* h = TavloPlayerController::Instance.get()) return &h->transform();
  return nullptr;
}

// Starts from the transform Hero() finds, so both helpers agree on the object; the singleton
// serves only when that object has no controller.
TavloPlayerController* HeroController() {
  Transform* t = Hero();
  TavloPlayerController* c = t ? t->gameObject()->GetComponent<TavloPlayerController>() : nullptr;
  return c ? c : TavloPlayerController::Instance.get();
}

bool IsHero(const GameObject* g) { return g && g->CompareTag("TavloPlayer"); }

float CameraX(float fallback) {
  Camera* cam = Camera::main();
  return cam ? cam->transform().position().x : fallback;
}

// Each cast starts at the given height and goes up 0.35; the result keeps the order of the
// offsets, so index 0 is the centre.
std::array<bool, 5> StandingProbes(Vector3 at, int mask) {
  std::array<bool, 5> hits{};
  const float offsets[5] = {0.f, 0.15f, -0.15f, 0.3f, -0.3f};
  for (size_t i = 0; i < hits.size(); ++i)
    hits[i] =
        static_cast<bool>(Physics2D::Linecast({at.x + offsets[i], at.y}, {at.x + offsets[i], at.y + 0.35f}, mask));
  return hits;
}

// With path {A, B} and a mover at A, the first call only advances the index. Reaching B resets the
// index to 0 and reverses the path to {B, A}, so one call rests at B before the way back. An empty
// path moves nothing.
void StepAlongPath(Transform& t, std::vector<Vector3>& path, int& index, float step) {
  if (path.empty()) return;
  const int last = static_cast<int>(path.size()) - 1;
  index = std::clamp(index, 0, last);
  const Vector3 target = path[index];
  const Vector3 at = Vector3::MoveTowards(t.position(), target, step);
  t.SetPosition(at);
  // Compares the computed value, which MoveTowards makes equal to the target once it is within
  // `step`.
  if (!(at == target)) return;
  if (index == last) {
    index = 0;
    std::reverse(path.begin(), path.end());
  } else {
    ++index;
  }
}

void Carry(GameObject* hero, Transform& carrier) {
  if (!hero || hero->transform().parent() == &carrier) return;
  hero->transform().SetParent(&carrier);
}

// The counter component is added on first contact. Two colliders touching give a count of 2, and
// the second Carry finds the parent already set.
void RiderEnter(GameObject* hero, Component& carrier) {
  if (!hero) return;
  auto* n = carrier.GetComponent<RiderContacts>();
  if (!n) n = carrier.gameObject()->AddComponent<RiderContacts>();
  ++n->count;
  Carry(hero, carrier.transform());
}

bool RiderExit(GameObject* hero, Component& carrier) {
  if (!hero) return false;
  auto* n = carrier.GetComponent<RiderContacts>();
  // From a count of 2, the first exit leaves 1 and keeps him aboard; the second reaches 0 and lets
  // him go.
  if (n && --n->count > 0) return false;
  // An exit without a matching enter would leave -1, and the next ride would then end its count
  // too early.
  if (n) n->count = 0;
  // The parent is cleared whoever carries him, as the contact's end says.
  if (hero->transform().parent()) hero->transform().SetParent(nullptr);
  return true;
}

void ShrinkHero(TavloPlayerController* hero) {
  // The power flags are cleared before the null test, so the power is lost even when no controller
  // was found.
  GameData::playerHasMush = false;
  GameData::playerCanShoot = false;
  if (!hero) return;
  hero->immotal = true;
  if (hero->item) hero->item->SetPlayerNormal();
}

void KillHero(TavloPlayerController* hero) {
  if (hero && hero->playerDie) hero->playerDie->Die();
}

namespace {
const MapSettings* SettingsOf(const Component* c) { return c ? c->GetComponent<MapSettings>() : nullptr; }
}  // namespace

// The fallback covers a null component and an object without MapSettings; otherwise it is passed
// on with the key.
float Setting(const Component* c, const std::string& key, float fallback) {
  auto* s = SettingsOf(c);
  return s ? s->Float(key, fallback) : fallback;
}
bool Setting(const Component* c, const std::string& key, bool fallback) {
  auto* s = SettingsOf(c);
  return s ? s->Bool(key, fallback) : fallback;
}
std::string Setting(const Component* c, const std::string& key, const std::string& fallback) {
  auto* s = SettingsOf(c);
  return s ? s->Text(key, fallback) : fallback;
}

void Stats::Reset() {
  hazardHits.clear();
  trampolineJumps = 0;
  fallingBlocks = 0;
}

// Searches up through the parents, so a hazard on a child object is counted under the template of
// the whole.
std::string TemplateOf(const Component* c) {
  auto* k = c ? c->GetComponentInParent<LevelObjectKind>() : nullptr;
  return k ? k->templateName : std::string();
}

void CountHazardHit(const Component* hazard) {
  std::string name = TemplateOf(hazard);
  ++Stats::hazardHits[name.empty() ? std::string("unknown") : name];
}

namespace {
Json Report() {
  Json platforms = Json::object();
  for (auto& o : Engine::Get().objects()) {
    // Templates, destroyed objects and inactive ones are left out, so a platform that has switched
    // itself off is not counted.
    if (o->isDestroyed() || o->isTemplate() || !o->activeInHierarchy()) continue;
    auto* k = o->GetComponent<LevelObjectKind>();
    if (!k || !k->mover) continue;
    platforms[k->templateName] = platforms.value(k->templateName, 0) + 1;
  }
  Json hits = Json::object();
  for (auto& [name, n] : Stats::hazardHits) hits[name] = n;
  return Json{{"platforms", platforms},
              {"hazardHits", hits},
              {"trampolineJumps", Stats::trampolineJumps},
              {"fallingBlocks", Stats::fallingBlocks}};
}
RunnerReportRegistrar section("objects", Report);
}  // namespace

}  // namespace tavlo::objects
