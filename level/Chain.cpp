/*
 * Turns the chain while the camera is near and hurts the hero on touch. Update builds the angle
 * from the running total x and a sign, so a chain left out of range keeps its angle and resumes
 * from there.
 */
#include "level/Chain.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "hero/TavloPlayerController.h"
#include "level/LevelObjects.h"
#include "level/Trap.h"

namespace tavlo {

void Chain::Start() {
  if (Camera* c = Camera::main()) cam = &c->transform();
  checkChain2 = objects::Setting(this, "checkChain2", checkChain2);
  flipValue = Random::Range(0, 10) <= 5 ? -1.f : 1.f;
}

void Chain::Update() {
  const float camX = cam ? cam->position().x : objects::CameraX(transform().position().x);
  // The distance is horizontal only, 8 units to either side; height plays no part.
  if (Mathf::Abs(transform().position().x - camX) >= kCameraRange) return;
  x += Time::deltaTime * speed;
  transform().SetEulerZ(x * (checkChain2 ? -1.f : flipValue));
}

void Chain::OnTriggerEnter2D(Collider2D* other) {
  if (!other || !objects::IsHero(other->gameObject())) return;
  Trap::HurtByTrap(this, TavloPlayerController::Instance.get());
}

}  // namespace tavlo
