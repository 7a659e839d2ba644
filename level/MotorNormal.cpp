/*
 * Tilts by easing the local z angle towards the hero's side while `isStay` is set. The trigger
 * callbacks set and clear that flag and swap the material of his box collider; after he leaves,
 * the last tilt remains.
 */
#include "level/MotorNormal.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "hero/TavloPlayerController.h"
#include "level/LevelObjects.h"

namespace tavlo {

void MotorNormal::Update() {
  if (!isStay) return;
  Transform* hero = objects::Hero();
  if (!hero) return;
  const float target = transform().position().x > hero->position().x ? kTilt : -kTilt;
  float now = transform().localEulerZ();
  while (now > 180) now -= 360;
  while (now <= -180) now += 360;
  // From 0 towards 30 in a frame of 1/60 s, t is 0.1 and the angle becomes 3. The clamp stops a
  // long frame from overshooting.
  const float t = std::clamp(kLerpPerSecond * Time::deltaTime, 0.f, 1.f);
  transform().SetLocalEulerZ(now + (target - now) * t);
}

void MotorNormal::OnTriggerStay2D(Collider2D* other) {
  if (!other || !objects::IsHero(other->gameObject())) return;
  Transform* hero = objects::Hero();
  // A hero below the pivot does not start the tilt.
  if (!hero || transform().position().y > hero->position().y) return;
  isStay = true;
  auto* tpc = objects::HeroController();
  if (tpc && tpc->_boxCollision && tpc->pmStayMotor) tpc->_boxCollision->SetSharedMaterial(tpc->pmStayMotor);
}

void MotorNormal::OnTriggerExit2D(Collider2D* other) {
  if (!other || !objects::IsHero(other->gameObject())) return;
  isStay = false;
  auto* tpc = objects::HeroController();
  // Puts back the hero's `pmCurmaterial`, undoing the swap made in OnTriggerStay2D.
  if (tpc && tpc->_boxCollision) tpc->_boxCollision->SetSharedMaterial(tpc->pmCurmaterial);
}

}  // namespace tavlo
