/*
 * Holds the run's static tallies of enemy kills, points and hero contacts, and turns them into the
 * runner's "enemies" section. Kill and Score add to the tallies as things happen, while Track
 * fills a list that Alive later walks to count the living and drop the destroyed. The registrar at
 * the end ties a lambda to the section name, and that lambda reads everything when the report is
 * made.
 */
#include "enemies/EnemyReport.h"

#include <cmath>

#include "core/GameController.h"
#include "core/GameData.h"
#include "enemies/Bullet.h"
#include "enemies/EDestroy.h"
#include "enemies/Enemies_Hole.h"
#include "enemies/Enemy.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"

namespace tavlo {

namespace {
// Object names keep the spaces of their placeholder type; the kind is the trimmed name.
std::string Kind(const std::string& name) {
  // For "  worm " b is 2 and e is 5, so substr(2, 4) gives "worm". A name of spaces alone has no b
  // and becomes the empty kind.
  size_t b = name.find_first_not_of(' ');
  size_t e = name.find_last_not_of(' ');
  return b == std::string::npos ? std::string() : name.substr(b, e - b + 1);
}
}  // namespace

void EnemyReport::Kill(const std::string& name, const char* cause) {
  ++killed[Kind(name)];
  ++byCause[cause];
}

void EnemyReport::Score(float points) {
  score += points;
  // The points also go into the game's own score, which Reset leaves alone.
  GameData::scores += points;
}

void EnemyReport::Reset() {
  killed.clear();
  byCause.clear();
  score = 0;
  heroHurt = stomps = headHits = sideHits = 0;
  all.clear();
  others.clear();
}

void EnemyReport::Track(Component* enemy, bool (*dead)(const Component&)) {
  // Templates are left out because they are not enemies in play. A null test is refused here, so
  // Alive can call t.dead unchecked. Nothing filters duplicates: an enemy tracked twice is counted
  // twice.
  if (enemy && dead && enemy->gameObject() && !enemy->gameObject()->isTemplate()) others.push_back({enemy, dead});
}

std::map<std::string, int> EnemyReport::Alive() {
  std::map<std::string, int> out;
  // Counting also prunes: destroyed entries are not copied over. Dead but not yet destroyed ones
  // stay listed and are just not counted.
  std::vector<Ref<Enemy>> kept;
  for (auto& ref : all) {
    Enemy* e = ref.get();
    if (!e || !e->gameObject() || e->gameObject()->isDestroyed()) continue;
    kept.push_back(ref);
    if (!e->IsDead()) ++out[Kind(e->gameObject()->name)];
  }
  all.swap(kept);
  std::vector<Tracked> still;
  for (auto& t : others) {
    Component* c = t.enemy.get();
    if (!c || !c->gameObject() || c->gameObject()->isDestroyed()) continue;
    still.push_back(t);
    if (!t.dead(*c)) ++out[Kind(c->gameObject()->name)];
  }
  others.swap(still);
  return out;
}

std::map<std::string, float> EnemyReport::Nearest(float heroX) {
  std::map<std::string, float> out;
  // Walks only the general enemies in `all`; the kinds registered through Track do not appear
  // here.
  for (auto& ref : all) {
    Enemy* e = ref.get();
    if (!e || !e->gameObject() || e->gameObject()->isDestroyed() || e->IsDead()) continue;
    const float dx = e->transform().position().x - heroX;
    auto [it, fresh] = out.emplace(Kind(e->gameObject()->name), dx);
    // emplace keeps an existing entry, so the nearer one must be written by hand. With the hero at
    // 10 and worms at 7 and 12, dx is -3, then 2 replaces it; the sign survives because only the
    // comparison uses abs.
    if (!fresh && std::abs(dx) < std::abs(it->second)) it->second = dx;
  }
  return out;
}

namespace {
Json Counts(const std::map<std::string, int>& m) {
  Json j = Json::object();
  for (auto& [k, v] : m) j[k] = v;
  return j;
}
RunnerReportRegistrar enemiesReport("enemies", [] {
  Json causes = Json::object();
  // Listed causes are written even at 0, so these keys are in every report. A cause missing from
  // this list is still tallied in byCause but not printed.
  for (const char* c : {"stomp", "fireball", "shell", "shield", "fall", "height"}) {
    auto it = EnemyReport::byCause.find(c);
    causes[c] = it == EnemyReport::byCause.end() ? 0 : it->second;
  }
  Json nearest = Json::object();
  if (auto* gc = GameController::Instance.get(); gc && gc->gPlayer)
    for (auto& [kind, dx] : EnemyReport::Nearest(gc->gPlayer->position().x)) nearest[kind] = dx;
  return Json{{"alive", Counts(EnemyReport::Alive())},
              {"nearest", nearest},
              {"killed", Counts(EnemyReport::killed)},
              {"byCause", causes},
              {"score", EnemyReport::score},
              {"heroHurt", EnemyReport::heroHurt},
              {"stomps", EnemyReport::stomps},
              {"headHits", EnemyReport::headHits},
              {"sideHits", EnemyReport::sideHits},
              {"fireballs", Bullet::Alive()},
              {"holeCopies", Enemies_Hole::AliveCopiesOfAll()},
              {"shots", EDestroy::InScene()},
              {"sceneObjects", Engine::Get().liveObjectCount()}};
});
}  // namespace

}  // namespace tavlo
