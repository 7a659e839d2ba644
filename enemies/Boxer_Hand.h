#pragma once
// A boxer's fist: out only in the boxer's crazy phase, it hurts the hero it touches (not a shielded one).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tavlo {

class EBoxer;

class Boxer_Hand : public ComponentOf<Boxer_Hand> {
 public:
  Ref<EBoxer> boxer;

  void Start() override;
  void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace tavlo
