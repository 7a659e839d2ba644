#pragma once
// The rising cactus: within 7 units of the hero it rises 1.15 out of its spot, stays up 2 s, sinks,
// and rises again 5.5 s after it reached the top; it holds still while the hero stands right above it
// and sinks early while he hovers 0.93 to 2 units above. Touching it hurts; the shield destroys it.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace tavlo {

class Cactus : public ComponentOf<Cactus> {
 public:
  static constexpr int kLayer = 18;

  float speed = 1.5f;
  int lmPlayer = 0;
  Vector3 vCurrentPos, vTargetPos;
  Ref<Rigidbody2D> rig;
  bool isCanMove = false;
  RaycastHit2D hitUp1, hitUp2, hitUp3;
  bool isMoveUp = true;
  bool isMoveDown = false;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(Collider2D* other) override;

  bool GetDistanceV3() const;
  Coroutine CallMoveAgain();
};

}  // namespace tavlo
