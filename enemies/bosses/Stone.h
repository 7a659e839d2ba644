#pragma once
// The stone boss's rolling stone: rolled 11 units to the left over 3 s and set back after 2 s, when
// the next attack follows half a second later. It shrinks a powered hero, spares a small shielded one
// and kills a small one; it stops a fireball named exactly "Bullet".
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace tavlo {

class BossStone;

class Stone : public ComponentOf<Stone> {
 public:
  static constexpr float kRollDistance = 11;
  static constexpr float kRollSeconds = 3;
  static constexpr float kResetAfter = 2;
  static constexpr float kNextAttackAfter = 0.5f;

  Vector2 startPos;
  Vector3 startRot;
  Ref<CircleCollider2D> circle;
  Ref<SpriteRenderer> sprite;
  Ref<BossStone> boss;

  void Start() override;
  void OnTriggerEnter2D(Collider2D* other) override;

  void MoveStone();
  void SpawnStone();
};

}  // namespace tavlo
