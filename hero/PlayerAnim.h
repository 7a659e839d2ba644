#pragma once
// The hero's body (child 1): the animator lives here, and its trigger picks up coins and diamonds.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tavlo {

class Animator;
class Collider2D;

class PlayerAnim : public ComponentOf<PlayerAnim> {
 public:
  Ref<Animator> anim;

  void Start() override;
  void OnTriggerEnter2D(Collider2D* other) override;
  // The grow animation's last event.
  void ResumeGame();
};

}  // namespace tavlo
