#pragma once
// A spring: while the hero stands on it the animator plays the compression, whose event launches him
// through the hero's trampoline jump.
#include "engine/core/Component.h"

namespace tavlo {

class Animator;

class Trampoline : public ComponentOf<Trampoline> {
 public:
  int lmPlayer = 0;
  Ref<Animator> anim;
  bool isMid = false, isRight = false, isLeft = false, isRight1 = false, isLeft1 = false;

  static constexpr float kCameraRange = 5;

  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  bool CheckCollish() const;
  void PlayerJumpHeight();
};

}  // namespace tavlo
