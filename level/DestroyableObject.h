#pragma once
// A rolling object (a log, a snowball) that rolls left at 3.5 and fades, or a falling egg; the hero's
// fireball knocks it down.
#include "engine/core/Component.h"

namespace tavlo {

class Rigidbody2D;

class DestroyableObject : public ComponentOf<DestroyableObject> {
 public:
  bool isEgg = false;
  bool isBone = false;
  float vDir = 1;
  Ref<Rigidbody2D> rig2D;
  bool isFallDown = false;

  static constexpr float kRollSpeed = 3.5f;
  static constexpr float kFadeSeconds = 2.2f;
  static constexpr float kKnockedFadeSeconds = 0.5f;
  static constexpr int kRollingLayer = 22;
  // Faded this far, it is gone: a rolling object does not roll on unseen for the rest of the play.
  static constexpr float kGoneAlpha = 0.02f;

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void SwingOpen();

 private:
  bool fading_ = false;
};

}  // namespace tavlo
