/*
 * Moves between its starting height and a fixed top at a random speed, and shrinks or kills the
 * hero on touch. While he is more than 7 away horizontally it stops where it is and resumes from
 * there.
 */
#include "level/FireBall.h"

#include "core/GameData.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "hero/TavloPlayerController.h"
#include "level/LevelObjects.h"

namespace tavlo {

void FireBall::Start() {
  vCurrentPos = transform().position();
  speed = Random::Range(2.5f, 5.f);
}

void FireBall::Update() {
  Transform* hero = objects::Hero();
  if (!hero || Mathf::Abs(transform().position().x - hero->position().x) > kHeroRange) return;
  const float y = transform().position().y;
  // Direction is set from the height, not toggled, so an overshoot to 6.6 keeps it moving down
  // until it reaches the start.
  if (y >= kTopY) isMoveUp = false;
  if (y <= vCurrentPos.y) isMoveUp = true;
  transform().Translate({0, speed * Time::deltaTime * (isMoveUp ? 1.f : -1.f), 0});
  FlipY(isMoveUp ? 1.f : -1.f);
}

void FireBall::FlipY(float sign) {
  Vector3 s = transform().localScale();
  // Taking the absolute value first lets this run every frame without flipping back and forth, and
  // keeps the scale's size.
  s.y = sign * Mathf::Abs(s.y);
  transform().SetLocalScale(s);
}

void FireBall::OnTriggerEnter2D(Collider2D* other) {
  if (!other || !objects::IsHero(other->gameObject())) return;
  auto* hero = objects::HeroController();
  if (!hero || hero->immotal || hero->playerState == TavloPlayerController::PlayerState::DIE) return;
  objects::CountHazardHit(this);
  if (GameData::playerCanShoot || GameData::playerHasMush)
    objects::ShrinkHero(hero);
  else
    objects::KillHero(hero);
}

}  // namespace tavlo
