#pragma once
// The hero's foot trigger: landing on a live enemy stomps it (once; later stomps come from the
// hero's probes), and landing on a shell withdraws or kicks it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tavlo {

class Collider2D;
class HeroHitTarget;
class TavloPlayerController;

class CheckGround : public ComponentOf<CheckGround> {
 public:
  static constexpr int kLayerEnemy = 12;

  int lmMap = 0, lmPlayer = 0;  // kept from the editor set-up; the stomp does not use them
  Ref<TavloPlayerController> tpc;

  void Start() override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void JumpUpSnail(HeroHitTarget* en);  // an Enemy, when the enemies are built
};

}  // namespace tavlo
