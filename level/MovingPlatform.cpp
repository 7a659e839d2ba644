/*
 * Drives three kinds of platform from one LateUpdate, which first decides by the hero's distance
 * whether to run at all. Start prepares the kind's path, speed or body. The collision callbacks
 * then only set `isStay` or pass the rider on, and LateUpdate does the moving and the timed
 * release.
 */
#include "level/MovingPlatform.h"

#include <algorithm>

#include "core/GameData.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "level/LevelObjects.h"

namespace tavlo {

void MovingPlatform::Start() {
  rig = GetComponent<Rigidbody2D>();
  vCurrentPos = transform().position();
  tavlo = objects::Hero();
  // The far x is the map's "posX"; without one the platform runs 4 to the right of its start.
  posX = objects::Setting(this, "posX", vCurrentPos.x + kDefaultRun);
  switch (typePlaform) {
    case TypePlaform::platform_horizontal:
      lstPosLeft = {vCurrentPos, {posX, vCurrentPos.y, vCurrentPos.z}};
      // With map type 4 the body's kinematic setting is left alone.
      if (GameData::typeUnderMap != 4 && rig) rig->SetIsKinematic(true);
      break;
    case TypePlaform::platform_gravity:
      isFalling = true;
      if (rig) rig->SetIsKinematic(true);
      break;
    case TypePlaform::platform_vertical:
      desPosY = vCurrentPos + Vector3{0, 4, 0};
      // The random speed keeps vertical platforms from all moving in step.
      speed = Random::Range(1.5f, 2.f);
      break;
  }
}

void MovingPlatform::LateUpdate() {
  if (!tavlo) tavlo = objects::Hero();
  if (!tavlo) return;
  const Vector3 p = transform().position();
  const float heroX = tavlo->position().x;
  // Tested before the distance check, which would otherwise return first when the hero is far off.
  if (isStay && p.y < kGoneBelowY) {
    // Fallen out of the level: nothing is left standing where nobody sees it.
    gameObject()->SetActive(false);
    return;
  }
  if (Mathf::Abs(p.x - heroX) >= 10) {
    // Inside this branch the gap is already at least 10, so the test on 8 only picks the side: the
    // platform goes when the hero is to its right, not when he is still approaching from the left.
    if (heroX - p.x > 8 && !GameData::inSecretMap) gameObject()->SetActive(false);
    return;
  }
  if (typePlaform == TypePlaform::platform_horizontal) {
    if (GameData::inSecretMap && GameData::typeUnderMap == 4) {
      Transform* hero = objects::Hero();
      const float px = hero ? hero->position().x : heroX;
      if (Mathf::Abs(p.x - px) <= 8)
        transform().Translate(
            {transform().right().x * 1.5f * Time::deltaTime, transform().right().y * 1.5f * Time::deltaTime, 0});
    } else {
      Moving();
    }
  }
  if (typePlaform == TypePlaform::platform_vertical) MoveVertical();
  if (isStay) {
    timeCountDown += Time::deltaTime;
    // Time adds up only in frames that get this far, so the delay pauses while the hero is out of
    // range. Once released the body is no longer kinematic, and the block does not run again.
    if (timeCountDown >= kFallDelay && rig && rig->isKinematic()) {
      rig->SetIsKinematic(false);
      rig->SetGravityScale(2);
    }
  }
}

void MovingPlatform::Moving() {
  if (isFalling || lstPosLeft.empty()) return;
  // A fixed amount per logic frame; nothing moves while the game is paused.
  objects::StepAlongPath(transform(), lstPosLeft, indexL, kHorizontalStepPerFrame * Time::timeScale);
}

void MovingPlatform::MoveVertical() {
  const float y = transform().position().y;
  // The direction changes only at or beyond an end and holds in between. A step may pass an end
  // slightly, and the next frame turns back.
  if (y >= desPosY.y)
    isMoveUp = false;
  else if (y <= vCurrentPos.y)
    isMoveUp = true;
  const float step = speed * Time::deltaTime * (isMoveUp ? 1.f : -1.f);
  transform().Translate({0, step, 0});
}

void MovingPlatform::OnCollisionEnter2D(const Collision2D& c) {
  if (!objects::IsHero(c.gameObject)) return;
  // Leaving does not clear the flag, so one touch is enough to start the fall.
  if (isFalling) isStay = true;
  if (typePlaform == TypePlaform::platform_vertical) objects::RiderEnter(c.gameObject, *this);
}

void MovingPlatform::OnCollisionExit2D(const Collision2D& c) {
  if (!objects::IsHero(c.gameObject)) return;
  if (typePlaform == TypePlaform::platform_vertical) objects::RiderExit(c.gameObject, *this);
}

}  // namespace tavlo
