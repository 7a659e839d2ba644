#pragma once
// The fire hero's fireball: it hops along the floor and decides what its contacts do (walkers,
// birds, the spider, shelled and frog kinds, sea mines, cactus objects, bosses). Kinds with rules of
// their own join through BulletHitTarget. Tagged "Bullet", by which hazards and enemies know it.
//
// Its end: a burst ("Explosive_Bullet") stays where it hit, touches nothing more and is destroyed
// when the burst is over; a ball that falls into a pit is destroyed below the level. Balls that the
// rules hide are destroyed too, so a long level never piles them up.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/RaycastHit2D.h"
#include "level/LevelObjects.h"

namespace tavlo {

class Animator;
class Enemy;
class GameObject;
class Rigidbody2D;

class Bullet : public ComponentOf<Bullet>, public FireballHit {
 public:
  // The hero's shots have a layer of their own, which the hero does not meet.
  static constexpr int kLayer = 15;
  static constexpr int kLayerHero = 8;
  static constexpr float kMass = 1;
  // The length of the burst ("Explosive_Bullet").
  static constexpr float kBurstSeconds = 0.2f;
  // Below this height a ball has left the level.
  static constexpr float kFloorY = -9;

  int lmMap = 0;
  Ref<Animator> anim;
  Ref<Rigidbody2D> rig;
  bool isFallDown = false;
  float dir = 1;
  RaycastHit2D hitDown;
  float hopHeight = 0.35f;
  bool hopping = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDisable() override;
  void OnCollisionEnter2D(const Collision2D& c) override;
  void OnTriggerEnter2D(Collider2D* other) override;

  // A destroyable object it hit knocks it down: no more hops.
  void SetFallDown() override { isFallDown = true; }

  // What the rules do to the ball (also for BulletHitTarget kinds).
  void HitSound();
  void Explode();
  void SafeRemove();  // gone 0.1 s later
  void Stop();        // gone at once
  void DisableCircle();
  void DisableBox();
  bool done() const { return done_; }

  Coroutine Hop(Vector3 dest, float time);

  // Fireballs in the scene now (thrown, not yet destroyed), for the report.
  static int Alive();

 private:
  static inline std::vector<Ref<Bullet>> all_;
  void EnemyOnCollision(Enemy& e);
  void EnemyOnTrigger(Enemy& e);
  void AskTargets(GameObject* other, GameObject* bodyObject, bool trigger);
  void SeaMine(GameObject& mine, bool trigger);
  void End(float delay);
  void Spend();
  bool Spent() const;
  bool done_ = false;    // exploded, stopped or removing: it touches nothing more
  double doneAt_ = -1;   // the physics step that spent it
  bool ending_ = false;  // its destroy is scheduled
};

}  // namespace tavlo
