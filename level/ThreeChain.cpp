/*
 * Turns the object about Z by speed times the frame time while the camera is less than 10 units
 * away in x; beyond that the angle x holds its value until the camera returns.
 */
#include "level/ThreeChain.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "level/LevelObjects.h"

namespace tavlo {

void ThreeChain::Start() {
  if (Camera* c = Camera::main()) cam = &c->transform();
}

void ThreeChain::Update() {
  const float camX = cam ? cam->position().x : objects::CameraX(transform().position().x);
  if (Mathf::Abs(transform().position().x - camX) >= kCameraRange) return;
  x += Time::deltaTime * speed;
  transform().SetEulerZ(x);
  if (x >= 360) x = 0;
}

}  // namespace tavlo
