#include "level/GroundFinish.h"

#include "core/GameData.h"
#include "engine/core/GameObject.h"
#include "hero/TavloAction.h"
#include "hero/TavloPlayerController.h"

namespace tavlo {

float GroundFinish::HeightFor(bool big) {
  const float stand = big ? TavloAction::kStandBig : TavloAction::kStandSmall;
  return TavloPlayerController::StandCentre(big) - stand;
}

void GroundFinish::Start() { Place(); }

// Every frame: the hero may grow or shrink at any moment before he reaches the pole.
void GroundFinish::Update() { Place(); }

void GroundFinish::Place() {
  Vector3 p = transform().localPosition();
  p.y = HeightFor(GameData::playerHasMush);
  transform().SetLocalPosition(p);
}

}  // namespace tavlo
