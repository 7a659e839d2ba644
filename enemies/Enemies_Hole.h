#pragma once
// A hole that keeps releasing enemies while the hero is near: every 5 s a copy of its worm or (about
// half the time) its snail template drops from its spawn point (child 0), at most six counted alive.
// Every counted kill of the level frees a slot. The scene's first hole is the one the kill counter
// lowers (EnemyHole::current, a weak handle that reads as none once the hole is gone).
#include <vector>

#include "enemies/EnemyHole.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tavlo {

class GameObject;
class Rigidbody2D;
class Transform;

class Enemies_Hole : public ComponentOf<Enemies_Hole, EnemyHole> {
 public:
  static constexpr int kPremade = 5;
  static constexpr float kNear = 10;

  Ref<GameObject> gWorm, gSnail;
  float timeSpawn = 5;
  int curEnemiesInScene = 0;
  int totalEnemiesInScene = 6;
  std::vector<Ref<GameObject>> gAllSnails, gAllWorms;
  Vector3 vSpawn;
  float timeSpawntAgain = 0;
  bool isSpawn = false;
  int eIndex = -1;
  bool isSpawnSnail = false;
  Ref<Transform> trPlayer;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Spawn_NewEnemies();
  Coroutine FallDown(Ref<Rigidbody2D> rig);
  void EnemyKilled() override;

  // Released copies of this hole that are alive (not yet killed, not gone).
  int AliveCopies();
  // The same, summed over the scene's holes, for the report.
  static int AliveCopiesOfAll();

 private:
  static inline std::vector<Ref<Enemies_Hole>> all_;
  std::vector<Ref<GameObject>> released_;
  GameObject* Copy(GameObject* original, Vector3 at);
  void ForgetGone();
};

}  // namespace tavlo
