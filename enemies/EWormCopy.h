#pragma once
// An enemy dropped by an enemy hole: it falls (a 4 s tween down, gravity after 0.5 s), lands on the
// level ("TiledPhysic", "Platform", "Block" or "trunk") and comes alive as its kind, a walker or a
// boosting snail. Falling, it hurts the hero it hits by its own rule. General enemies keep its layers
// and skip its turns; the hero's shield spares it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "hero/TavloPlayerController.h"

namespace tavlo {

class BoxCollider2D;
class Enemy;
class GameObject;
class Rigidbody2D;
class SnailNew;

class EWormCopy : public ComponentOf<EWormCopy> {
 public:
  static constexpr float kFallDepth = 10;
  static constexpr float kFallSeconds = 4;

  Ref<GameObject> gTurtle;  // the hole
  Ref<GameObject> gTarget;  // the hero
  bool isPool = false;      // landed
  Ref<TavloPlayerController> tpc;
  int layer = 0;
  Ref<Enemy> enemy;
  Ref<Rigidbody2D> rb;
  Ref<BoxCollider2D> box;

  // A copy that died is gone once its fade is over: a hole never stops making them.
  static constexpr float kGoneAfter = 6;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(const Collision2D& c) override;

  void CheckdiePlayer();
  // Alive: landed or not, its kind's death has not run.
  bool IsAlive() const;

 private:
  Ref<SnailNew> snail_;
  float deadFor_ = 0;
  void WakeKind();
};

}  // namespace tavlo
