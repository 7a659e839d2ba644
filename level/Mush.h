#pragma once
// The mushroom a block releases: it rises out of its block, then walks along the ground (first to the
// right), turns at walls but not at bonus blocks, falls off ledges, and makes the hero big when he
// touches it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace tavlo {

class Mush : public ComponentOf<Mush> {
 public:
  int layerMap = 0;  // ground and walls for the probes
  Vector3 vCurrentPos;
  Ref<Transform> groundCheck;  // the child "mushground"
  bool isCheckBack = false;
  RaycastHit2D hitDown;
  float flip = -1;
  Ref<Rigidbody2D> rig;
  int x = -1;  // walking sign: the walk velocity is -x * kWalkSpeed
  Vector3 vDes;
  bool isBeginMove = false;
  bool isOutOfBlock = false;

  static constexpr float kRise = 1.8f;
  static constexpr float kRiseSpeed = 0.2f;
  static constexpr float kWalkSpeed = 1.5f;
  static constexpr float kWallProbe = 0.2f;
  static constexpr float kGroundProbe = 0.3f;
  static constexpr float kFallGravity = 1.5f;
  static constexpr int kScore = 500;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(const Collision2D& c) override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void OnTriggerExit2D(Collider2D* other) override;

  void HideMush();
  void Flip(float flip, int x);
  void MushTurnBack();
  bool isGround();
  Coroutine StartMove();
  Coroutine Test();

 private:
  void Take(GameObject* other);
  // One step of the walk; `wall` is the probe that decides a turn.
  void WalkStep(float fallGravity, const RaycastHit2D& wall);
  RaycastHit2D ProbeAhead() const;
};

}  // namespace tavlo
