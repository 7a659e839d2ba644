#pragma once
// One level button of the level map. The button object's name is its level number: a level up to
// the highest unlocked one (or any, in debug) gets the unlocked look, others keep the locked look the
// screen gave them. Its stars (children 1, 2 and 3) show the stored stars of `levelIndex`.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace tavlo {

class GameObject;

class GameLevel : public ComponentOf<GameLevel> {
 public:
  Sprite sprUnlock;
  Sprite sprStarUnlock;
  int levelIndex = 0;
  Ref<GameObject> gStar1, gStar2, gStar3;

  void OnEnable() override;

  // The button's level from its object's name; 0 when the name is not a whole number.
  int ButtonLevel() const;
};

}  // namespace tavlo
