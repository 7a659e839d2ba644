/*
 * Keeps a distance to the hero current every frame; with no controller or hero, the last value
 * stays.
 */
#include "screens/SetActiveObject.h"

#include "core/GameController.h"
#include "engine/core/GameObject.h"

namespace tavlo {

void SetActiveObject::Update() {
  if (GameController::Instance && GameController::Instance->gPlayer)
    distance = Vector3::Distance(GameController::Instance->gPlayer->position(), transform().position());
}

}  // namespace tavlo
