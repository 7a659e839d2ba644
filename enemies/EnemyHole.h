#pragma once
// The enemy hole as the play screen's kill counter sees it: every counted kill of the level frees one
// of the hole's live slots. Enemies_Hole implements it, deriving from EnemyHole instead of Component:
//   class Enemies_Hole : public ComponentOf<Enemies_Hole, EnemyHole> { void EnemyKilled() override; ... };
// and the scene's first hole sets `current` (a weak handle: it reads as none once the hole is gone).
// Until the hole is built `current` stays empty and a kill frees nothing.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tavlo {

class EnemyHole : public Component {
 public:
  static inline Ref<EnemyHole> current;

  // curEnemiesInScene goes down by one, never below 0.
  virtual void EnemyKilled() = 0;
};

}  // namespace tavlo
