/*
 * Turns the wheel by a fixed angle per physics step while the camera is near in x.
 */
#include "level/RotateMotor.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "level/LevelObjects.h"

namespace tavlo {

void RotateMotor::Start() {
  if (Camera* c = Camera::main()) cam = &c->transform();
  z = transform().localEulerZ();
}

void RotateMotor::FixedUpdate() {
  if (!cam)
    if (Camera* c = Camera::main()) cam = &c->transform();
  // Without a camera the distance comes out as 0, so the wheel turns.
  const float camX = cam ? cam->position().x : transform().position().x;
  if (Mathf::Abs(transform().position().x - camX) < 10) {
    Rotate();
    checkRotTrot = true;
  } else {
    checkRotTrot = false;
  }
}

void RotateMotor::Rotate() {
  transform().SetLocalEulerZ(transform().localEulerZ() + kDegreesPerStep);
  // The platforms inherit the wheel's turn, so their world angle is reset after it.
  for (auto* m : {motor1.get(), motor2.get(), motor3.get(), motor4.get()})
    if (m) m->SetEulerZ(0);
}

}  // namespace tavlo
