/*
 * Releases copies of two templates on a timer while the hero is near and a slot is free. Update
 * clears away gone copies, checks the boss, the distance and the quota, then picks a kind for
 * Spawn_NewEnemies, which builds the copy asleep and starts FallDown to give it gravity later. The
 * quota curEnemiesInScene goes up with a release and down in EnemyKilled; it is separate from
 * released_, the handles used for clean-up and for counting the living. all_ lets the static count
 * reach each hole.
 */
#include "enemies/Enemies_Hole.h"

#include <algorithm>

#include "core/GameController.h"
#include "enemies/EWormCopy.h"
#include "enemies/Enemy.h"
#include "enemies/SnailNew.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace tavlo {

void Enemies_Hole::Awake() {
  all_.emplace_back(this);
  if (!current) current = this;
}

void Enemies_Hole::OnDestroy() {
  // Only the hole that holds the handle clears it; another one going away must leave it alone.
  if (current.get() == this) current = nullptr;
}

// A copy that does not act yet: no gravity, its kind switched off, and what drops it added, all
// before it wakes.
GameObject* Enemies_Hole::Copy(GameObject* original, Vector3 at) {
  if (!original) return nullptr;
  GameObject* copy = Instantiate(original, at);
  if (!copy) return nullptr;
  if (auto* sr = copy->GetComponent<SpriteRenderer>()) sr->sortingOrder = -3;
  if (auto* rb = copy->GetComponent<Rigidbody2D>()) rb->SetGravityScale(0);
  auto* drop = copy->AddComponent<EWormCopy>();
  drop->gTurtle = gameObject();
  if (trPlayer) drop->gTarget = trPlayer->gameObject();
  // The kind stays off for the whole fall; EWormCopy switches it on again when the copy lands.
  if (auto* snail = copy->GetComponent<SnailNew>()) snail->SetEnabled(false);
  if (auto* enemy = copy->GetComponent<Enemy>()) enemy->SetEnabled(false);
  return copy;
}

void Enemies_Hole::Start() {
  if (auto* gc = GameController::Instance.get()) trPlayer = gc->gPlayer;
  Transform* spawn = transform().GetChild(0);
  if (!spawn)
    Log::Error(Log::Cat("Enemies_Hole: '", gameObject()->name,
                        "' has no spawn point (child 0); it releases from its own place"));
  vSpawn = spawn ? spawn->position() : transform().position();
  if (!gWorm || !gSnail)
    Log::Error(Log::Cat("Enemies_Hole: '", gameObject()->name, "' lacks its ", !gWorm ? "worm" : "snail",
                        " template; it releases only the other"));
  ActivationBatch batch;
  for (int i = 0; i < kPremade; ++i) {
    // The premade copies go into their own lists and not into released_, where ForgetGone would
    // destroy them for being inactive.
    if (GameObject* s = Copy(gSnail.get(), vSpawn)) {
      s->SetActive(false);
      gAllSnails.emplace_back(s);
    }
    if (GameObject* w = Copy(gWorm.get(), vSpawn)) {
      w->SetActive(false);
      gAllWorms.emplace_back(w);
    }
  }
}

void Enemies_Hole::Update() {
  ForgetGone();
  auto* gc = GameController::Instance.get();
  if (gc && gc->isBossDie) return;
  Transform* hero = trPlayer ? trPlayer.get() : (gc && gc->gPlayer ? gc->gPlayer.get() : nullptr);
  if (!hero) return;
  if (Vector3::Distance(transform().position(), hero->position()) > kNear) return;
  // The clock stands still while the quota is full. A release sets it to 0, so after the sixth
  // copy the next one comes a full timeSpawn after a kill frees a slot, not at the moment of the
  // kill.
  if (curEnemiesInScene >= totalEnemiesInScene) return;
  timeSpawntAgain += Time::deltaTime;
  if (timeSpawntAgain < timeSpawn) return;
  const int r = Random::Range(0, 100);
  isSpawn = true;
  // A roll of 50 gives a snail, 49 a worm.
  isSpawnSnail = r >= 50;
  timeSpawntAgain = 0;
  Spawn_NewEnemies();
}

void Enemies_Hole::Spawn_NewEnemies() {
  GameObject* original = isSpawnSnail ? gSnail.get() : gWorm.get();
  // With one template missing the other is released whichever kind was rolled.
  if (!original) original = isSpawnSnail ? gWorm.get() : gSnail.get();
  if (!original) return;
  curEnemiesInScene += 1;
  Transform* spawn = transform().GetChild(0);
  const Vector3 at = spawn ? spawn->position() : transform().position();
  GameObject* copy = nullptr;
  {
    // The inner block ends the batch once the copy is complete, before its handle is stored and
    // its fall begins.
    ActivationBatch batch;
    copy = Copy(original, at);
  }
  if (!copy) return;
  released_.emplace_back(copy);
  if (auto* rb = copy->GetComponent<Rigidbody2D>()) StartCoroutine(FallDown(rb));
}

Coroutine Enemies_Hole::FallDown(Ref<Rigidbody2D> rig) {
  co_await WaitForSeconds(0.5f);
  // The body is looked up again after the wait, since the copy may have been destroyed in that
  // half second.
  if (Rigidbody2D* r = rig.get()) r->SetGravityScale(1);
}

// Kills of enemies that no hole released arrive here too. Without the floor at 0 they would take
// the count to -1, and a seventh copy could come out.
void Enemies_Hole::EnemyKilled() { curEnemiesInScene = std::max(0, curEnemiesInScene - 1); }

// Copies switched off (left behind, or below the level) never come back: they are destroyed.
void Enemies_Hole::ForgetGone() {
  std::vector<Ref<GameObject>> kept;
  for (auto& ref : released_) {
    GameObject* g = ref.get();
    if (!g || g->isDestroyed()) continue;
    if (!g->activeInHierarchy()) {
      Destroy(g);
      continue;
    }
    kept.push_back(ref);
  }
  released_.swap(kept);
}

// Drops only handles whose object is destroyed. An inactive copy is kept in the list though not
// counted, because ForgetGone still has to destroy it.
int Enemies_Hole::AliveCopies() {
  int n = 0;
  std::vector<Ref<GameObject>> kept;
  for (auto& ref : released_) {
    GameObject* g = ref.get();
    if (!g || g->isDestroyed()) continue;
    kept.push_back(ref);
    auto* drop = g->GetComponent<EWormCopy>();
    if (g->activeInHierarchy() && drop && drop->IsAlive()) ++n;
  }
  released_.swap(kept);
  return n;
}

int Enemies_Hole::AliveCopiesOfAll() {
  int n = 0;
  std::vector<Ref<Enemies_Hole>> kept;
  for (auto& ref : all_) {
    Enemies_Hole* h = ref.get();
    if (!h || !h->gameObject() || h->gameObject()->isDestroyed()) continue;
    kept.push_back(ref);
    n += h->AliveCopies();
  }
  all_.swap(kept);
  return n;
}

}  // namespace tavlo
