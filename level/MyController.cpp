#include "level/MyController.h"

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "level/LevelObjects.h"

namespace tavlo {

void MyController::Start() {
  isStart = objects::Setting(this, "isStart", isStart);
  speed = objects::Setting(this, "speed", speed);
  rb2D = GetComponent<Rigidbody2D>();
}

void MyController::LateUpdate() {
  if (!isStart || !rb2D) return;
  // An amount per logic frame; nothing turns while the game is paused.
  // Turned through its transform, so that every frame counts even between physics steps.
  transform().SetEulerZ(transform().eulerZ() + speed * Time::fixedDeltaTime * Time::timeScale);
}

}  // namespace tavlo
