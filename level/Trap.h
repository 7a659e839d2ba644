#pragma once
// A trap part: touching it costs a mushroom-powered hero his power, and kills a small one.
#include "engine/core/Component.h"

namespace tavlo {

class TavloPlayerController;

class Trap : public ComponentOf<Trap> {
 public:
  void OnTriggerEnter2D(Collider2D* other) override;

  // The hurt variant that traps and chains share: immortal or shielded heroes are untouched, only
  // the mushroom counts as power. True when it hurt or killed him.
  static bool HurtByTrap(const Component* hazard, TavloPlayerController* hero);
};

}  // namespace tavlo
