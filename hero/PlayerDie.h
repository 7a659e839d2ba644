#pragma once
// The hero's death: the play state turns to GAMEOVER, the hero loses his tag and powers, hops up
// and to the left, and falls through the level once his colliders are off.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tavlo {

class BoxCollider2D;
class CircleCollider2D;
class TavloPlayerController;

class PlayerDie : public ComponentOf<PlayerDie> {
 public:
  Ref<TavloPlayerController> tavloController;
  static inline Ref<PlayerDie> Instance;
  Ref<BoxCollider2D> boxHeadPlayer, boxBody;
  Ref<CircleCollider2D> boxFoot;
  bool die = false;  // never cleared: a revive reloads the screen
  float jumpDieHeight = 1.5f;
  bool isDieJumping = false;
  Vector3 destDie;
  float timeDieJump = 0.55f;
  float wCheckJumpDie = 0.5f;
  bool checkJumpPlayer = false;

  void Awake() override;
  void Start() override;

  void Die();
  Coroutine PlayerJumpDie();
  // Switches the hero's head, body and foot colliders off (the name says the opposite).
  void EnableBoxPlayer();
};

}  // namespace tavlo
