/*
 * Passes the hero's collisions with a wheel platform to the shared rider helpers, for entering,
 * being carried and leaving, and ignores every other body.
 */
#include "level/PlatformMotor.h"

#include "engine/physics/Collision2D.h"
#include "level/LevelObjects.h"

namespace tavlo {

void PlatformMotor::OnCollisionEnter2D(const Collision2D& c) {
  if (objects::IsHero(c.gameObject)) objects::RiderEnter(c.gameObject, *this);
}
void PlatformMotor::OnCollisionStay2D(const Collision2D& c) {
  if (objects::IsHero(c.gameObject)) objects::Carry(c.gameObject, transform());
}
void PlatformMotor::OnCollisionExit2D(const Collision2D& c) {
  if (objects::IsHero(c.gameObject)) objects::RiderExit(c.gameObject, *this);
}

}  // namespace tavlo
