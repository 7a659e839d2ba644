/*
 * Start lays out a four-point path from the placed position, and Update steps the platform along
 * it while the hero is less than 10 units away in x. The collision handlers report the hero as a
 * rider when he lands and when he leaves.
 */
#include "level/Zigzag.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/Collision2D.h"
#include "level/LevelObjects.h"

namespace tavlo {

void Zigzag::Start() {
  isLeft = objects::Setting(this, "isLeft", isLeft);
  curPos = transform().position();
  const float s = isLeft ? 1.f : -1.f;
  // Starting at (0, 0) with isLeft true, the points are (0, 0), (1, 1.5), (-1, 3) and (1, 4.5);
  // with isLeft false the x signs swap.
  lstPosLeft = {curPos, curPos + Vector3{s, 1.5f, 0}, curPos + Vector3{-s, 3, 0}, curPos + Vector3{s, 4.5f, 0}};
}

void Zigzag::Update() {
  Transform* hero = objects::Hero();
  if (!hero || Mathf::Abs(transform().position().x - hero->position().x) >= 10 || lstPosLeft.empty()) return;
  objects::StepAlongPath(transform(), lstPosLeft, indexL, speed * Time::deltaTime);
}

void Zigzag::OnCollisionEnter2D(const Collision2D& c) {
  if (objects::IsHero(c.gameObject)) objects::RiderEnter(c.gameObject, *this);
}
void Zigzag::OnCollisionExit2D(const Collision2D& c) {
  if (objects::IsHero(c.gameObject)) objects::RiderExit(c.gameObject, *this);
}

}  // namespace tavlo
