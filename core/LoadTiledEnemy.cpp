/*
 * Turns the placeholder children of a level into live enemy copies. LoadMapEnemy reads type and
 * health from each child's MapObject and asks LoadPrefabObj for a template; TemplateName may first
 * turn a numbered skeleton into a boss name, and IsPlainName guards the lookup. An accepted
 * template is copied at the placeholder's position, given a MapObjectActive marker and counted in
 * the static spawned map, which the play report reads. A refused one is logged with its reason,
 * and either way the placeholder ends switched off.
 */
#include "core/LoadTiledEnemy.h"

#include <cctype>
#include <vector>

#include "core/GameController.h"
#include "core/GameData.h"
#include "core/MapObject.h"
#include "core/MapObjectActive.h"
#include "enemies/BossRHINO.h"
#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "level/ThreeChain.h"

namespace tavlo {

namespace {
// Blank text comes back empty, because the first loop runs b up to e. The unsigned char casts
// matter: std::isspace is undefined for negative char values.
std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}
bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

std::string Missing(const std::string& name) {
  // Tests the name the same way as LoadPrefabObj, so the log tells a refused name from a template
  // that could not be loaded.
  if (!LoadTiledEnemy::IsPlainName(name)) return "'" + name + "' is not a template name";
  return "no template Prefabs/Enemies/" + name;
}

// A triple chain turns by its own component; a numbered one turns the other way.
void AddThreeChain(GameObject* copy, bool reversed) {
  // A copy that already carries the component keeps its own speed, even when reversed is set.
  if (copy->GetComponent<ThreeChain>()) return;
  auto* chain = copy->AddComponent<ThreeChain>();
  if (reversed) chain->speed = -chain->speed;
}
}  // namespace

bool LoadTiledEnemy::IsPlainName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name) {
    bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ' ';
    if (!ok) return false;
  }
  return true;
}

bool LoadTiledEnemy::ParseWholeNumber(const std::string& text, int& out) {
  std::string t = Trim(text);
  // At most ten characters keep std::stoll well inside long long, so it cannot throw; "2147483648"
  // still gets that far and is refused by the int range test. A refusal leaves out unchanged.
  if (t.empty() || t.size() > 10) return false;
  size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
  if (i == t.size()) return false;
  for (size_t k = i; k < t.size(); ++k)
    if (!std::isdigit(static_cast<unsigned char>(t[k]))) return false;
  long long v = std::stoll(t);
  if (v < -2147483648LL || v > 2147483647LL) return false;
  out = static_cast<int>(v);
  return true;
}

void LoadTiledEnemy::Start() { StartCoroutine(LoadRoutine()); }

Coroutine LoadTiledEnemy::LoadRoutine() {
  LoadMapEnemy();
  co_await NextFrame{};
}

// With bossID 7 "skeleton" becomes "boss3", since 7 % 4 is 3; with -1 it becomes "boss-1", which
// IsPlainName refuses for its '-'.
std::string LoadTiledEnemy::TemplateName(const std::string& name, int bossID) {
  // The remainder keeps the sign of bossID, as the boss numbers were written.
  if (bossID != 100 && Contains(name, "skeleton")) return "boss" + std::to_string(bossID % 4);
  return name;
}

GameObject* LoadTiledEnemy::LoadPrefabObj(std::string name, int bossID) {
  // A skeleton with a boss number adds nothing to the enemy total; other requests add 100 before
  // the template is looked up.
  if (bossID == 100 || !Contains(name, "skeleton")) GameData::totalEnemy = AddSaturated(GameData::totalEnemy, 100);
  name = TemplateName(name, bossID);
  // Only plain names reach the resource store: a level cannot point it anywhere else.
  if (!IsPlainName(name)) return nullptr;
  return Resources::Load("Prefabs/Enemies/" + name);
}

void LoadTiledEnemy::SetEnemiesParent(Transform& t) { t.SetParent(&transform(), false); }

void LoadTiledEnemy::LoadMapEnemy() {
  std::vector<Ref<GameObject>> placeholders;
  // The children are gathered before the first spawn, so the walk does not depend on the child
  // list while objects are created and switched off.
  for (Transform* ch : transform().children()) placeholders.emplace_back(ch->gameObject());
  for (auto& ref : placeholders) {
    GameObject* ph = ref.get();
    if (!ph) continue;
    auto* mo = ph->GetComponent<MapObject>();
    if (!mo) {
      ph->SetActive(false);
      continue;
    }
    const std::string type = mo->mapObjType;
    const Vector3 at = ph->transform().position();
    int health = 100;
    bool hasHealth = !mo->mapObjHealth.empty();
    GameObject* tmpl = nullptr;
    std::string why;
    if (!hasHealth) {
      // An empty health is passed on as 100, the value TemplateName reads as no boss number, so a
      // skeleton keeps its name.
      tmpl = LoadPrefabObj(Trim(type), 100);
      if (!tmpl) why = Missing(TemplateName(Trim(type), 100));
    } else if (!ParseWholeNumber(mo->mapObjHealth, health)) {
      why = "health '" + mo->mapObjHealth + "' is not a whole number";
    } else {
      tmpl = LoadPrefabObj(type, health);
      if (!tmpl) why = Missing(TemplateName(type, health));
    }
    // A general enemy's template without the parts it needs is refused rather than spawned broken.
    if (tmpl && tmpl->GetComponent<Enemy>()) {
      const std::string missing = Enemy::MissingPart(tmpl);
      if (!missing.empty()) {
        why = "its template Prefabs/Enemies/" + tmpl->name + " lacks " + missing;
        tmpl = nullptr;
      }
    }
    if (!tmpl) Log::Error(Log::Cat("LoadTiledEnemy: placeholder '", type, "' at ", at.x, ",", at.y, " skipped: ", why));
    if (tmpl) {
      // One batch per copy: it wakes once it has its name, place and marker.
      ActivationBatch batch;
      GameObject* copy = Instantiate(tmpl, at);
      if (copy) {
        copy->name = type;
        if (!hasHealth && Contains(type, "shoot_fire") && GameData::shootFireHasRespawn) {
          auto gc = GameController::Instance;
          // Only a placeholder without health is moved: with the hero at x 20 the copy lands at
          // 13.5 and keeps its own y and z.
          if (gc && gc->gPlayer) copy->transform().SetPosition({gc->gPlayer->position().x - 6.5f, at.y, at.z});
        }
        MapObjectActive* marker = nullptr;
        if (hasHealth) marker = copy->AddComponent<MapObjectActive>();
        if (Contains(type, "chain3")) AddThreeChain(copy, hasHealth);
        if (!marker) marker = copy->AddComponent<MapObjectActive>();
        marker->isActive = copy->activeSelf();
        marker->isEnemy = true;
        ++spawned[type];
        // The plain rhino patrols on level 10 and charges on 30; anywhere else it never moves or dies.
        if (const BossRHINO* r = copy->GetComponent<BossRHINO>();
            r && r->bossType == BossRHINO::BOSS_TYPE::RHINO && GameData::level != 10 && GameData::level != 30)
          Log::Error(Log::Cat("LoadTiledEnemy: '", type, "' at ", at.x, ",", at.y, " is a RHINO on level ",
                              GameData::level, ": it acts only on levels 10 and 30, so it never moves nor dies"));
        if (const Enemy* e = copy->GetComponent<Enemy>(); e && at.y > e->curPos.y)
          Log::Error(Log::Cat("LoadTiledEnemy: '", type, "' at ", at.x, ",", at.y, " is above y ", e->curPos.y,
                              ": the enemies' height check knocks it off at once"));
      }
    }
    ph->SetActive(false);
  }
}

}  // namespace tavlo
