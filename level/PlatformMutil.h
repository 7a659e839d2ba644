#pragma once
// An endless lift column: the whole column moves straight up or down, and a platform that reaches the
// wrap trigger ("mutil") is put back at the column's other end.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tavlo {

class BoxCollider2D;

class PlatformMutil : public ComponentOf<PlatformMutil> {
 public:
  enum class TypeMove { up = 0, down = 1 };

  std::vector<Ref<Transform>> posPlatform;  // its platforms in order, the first at the top
  Vector2 startPos;
  TypeMove type = TypeMove::up;
  float speedMove = 1.5f;  // map setting "speedMove"
  Vector2 vtForward;
  float dis = 0;
  Ref<Transform> tavlo;
  Vector2 maxDownUp;
  Vector2 tempPos;
  Ref<BoxCollider2D> box;  // the wrap trigger

  void Start() override;
  void FixedUpdate() override;
  void Move();
};

class Rigidbody2D;

class PlatformMultiple : public ComponentOf<PlatformMultiple> {
 public:
  enum class DirectVector { down = 0, up = 1 };

  float speed = 0;
  Ref<Rigidbody2D> rig2D;
  Vector3 vStart;
  Vector3 forward;
  float isRound = 1;
  Ref<PlatformMutil> platform;
  DirectVector direct = DirectVector::down;

  static constexpr float kHeroGravityOnDown = 1.5f;
  static constexpr float kHeroGravityOff = 3;

  void Start() override;
  void LateUpdate() override {}
  void OnTriggerEnter2D(Collider2D* other) override;
  void OnCollisionEnter2D(const Collision2D& c) override;
  void OnCollisionExit2D(const Collision2D& c) override;
  void MoveDown();
  void MoveUp();
};

}  // namespace tavlo
