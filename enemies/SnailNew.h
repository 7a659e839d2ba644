#pragma once
// The boosting snail: it walks, withdraws into its shell when stomped and comes out again after 4 s,
// slides fast when stomped or kicked once more and kills the enemies its slide runs into, and dies on
// a third stomp, by a fireball (unless "turtle" is in its name), by a shielded hero's touch or when
// it has no ground under it. It finds the hero and its targets with its own probes. General enemies
// turn back when they meet one; the enemy hole copies it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/RaycastHit2D.h"
#include "hero/TavloPlayerController.h"

namespace tavlo {

class Animator;
class BoxCollider2D;
class Rigidbody2D;

class SnailNew : public ComponentOf<SnailNew> {
 public:
  enum class STATE { RUNNING = 0, BOOST = 1, IDLE = 2, DIE = 3 };

  static constexpr float kFloorY = -9;
  static constexpr float kWithdrawnSeconds = 4;
  static constexpr int kLayerDead = 23;

  int lmPlayer = 0, lmEnemy = 0, lmMap = 0;
  float moveSpeed = 0.7f;
  STATE snailState = STATE::RUNNING;
  int totalHit = 2;
  float turboMove = 7;
  Ref<Rigidbody2D> rig2D;
  float flip = 1;  // 1 walks towards negative x, -1 towards positive x
  RaycastHit2D hitAheadEnemy_, hitAheadMap, hitAheadPlayer, hitGround, hitEmpty, hitBackPlayer, hitDownMap,
      hitAfterPlayer, hitUpPlayer1, hitUpPlayer2, hitUpPlayer3, hitAheadBoost;
  Vector3 vAheadEnd, vAheadStart, vBackEnd, vhitDown, vAfterStart, vAfterEnd;
  Ref<Animator> anim;
  Ref<TavloPlayerController> tavlo;
  Vector3 vAheadEmpty;
  float timeCountDown = 0;

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(Collider2D* other) override;

  void DieByBullet();
  // The same death, with what caused it for the report ("fireball", "shield", "fall", "shell").
  void DieByBullet(const char* cause);
  void Move(float speed);
  void TurboMove();
  void SnailTurnBack();
  bool isPlayerHitDown() const;
  void ReSpawn();

  bool IsDead() const { return snailState == STATE::DIE; }
  // Whether any is there at all (templates too): the general enemies look ahead for one only then.
  static bool AnyExists() { return Counted::count > 0; }

 private:
  enum class Next { Kick, Ledges, End };
  void Probes();
  Next HeroContact();
  void Kick();
  void LedgesAndWalls();
  void HurtRule();
  void CountKill(const char* cause);
  Ref<BoxCollider2D> box_;
  // Counts the snails in being; copies count too, and every field is still copied.
  struct Counted {
    static inline int count = 0;
    Counted() { ++count; }
    Counted(const Counted&) { ++count; }
    Counted& operator=(const Counted&) = default;
    ~Counted() { --count; }
  } counted_;
};

}  // namespace tavlo
