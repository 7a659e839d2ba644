#pragma once
// The sky level's balloon (the play screen's GameController::gBalloon): released from its block, it
// rises two units out of it and waits; the hero who touches it is lifted at the flight speed
// towards the sky area. The level places it, switched off, at its block.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tavlo {

class Collider2D;

class Balloon : public ComponentOf<Balloon> {
 public:
  bool isMoveStart = false;  // rising out of its block
  bool isMoveUp = false;     // lifting the hero
  Vector3 vCurPos;           // where it started; taken again where the lift starts

  static constexpr const char* kTemplate = "Prefabs/Level/Balloon";
  static constexpr float kRise = 2.f;  // out of its block, and of the lift before it goes
  static constexpr float kRiseSpeed = 4.f;
  static constexpr float kLiftGravity = 2.f;
  static constexpr int kLayerHero = 8;
  static constexpr int kLayerLift = 19;

  // The screen's balloon, released by a block at `blockPos`: shown, and sent up unless it is already
  // rising (`rising`). A level without a balloon logs and gives nothing (false).
  static bool ReleaseFromBlock(Vector3 blockPos, bool& rising);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void OnTriggerExit2D(Collider2D* other) override;
};

}  // namespace tavlo
