/*
 * Start reads the map settings and turns them into a direction, a speed and a sign; Update moves
 * by their product and sets the sign anew at either end of the range. It moves while the hero is
 * less than 10 units away in x. The collision handlers register the hero as a rider and carry him
 * during contact.
 */
#include "level/pHorizontal.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision2D.h"
#include "level/LevelObjects.h"

namespace tavlo {

void pHorizontal::Start() {
  posX = objects::Setting(this, "posX", posX);
  speedMove = objects::Setting(this, "speedMove", speedMove);
  // An absent setting keeps the default, right; an unknown word is logged and keeps it too.
  const std::string kind = objects::Setting(this, "typeMove", std::string());
  if (kind == "left")
    typeMove = TypeMove::left;
  else if (kind == "right")
    typeMove = TypeMove::right;
  else if (kind == "none")
    typeMove = TypeMove::none;
  else if (!kind.empty())
    Log::Error(Log::Cat("pHorizontal '", gameObject()->name, "': typeMove '", kind, "' is not left, right or none"));
  startRound = issRound;
  vCurrentPos = transform().position();
  direct = typeMove == TypeMove::left ? Vector2{-1, 0} : Vector2{1, 0};
  // A platform of type none still gets the rightward direction, so it is the zero speed that holds
  // it still.
  if (typeMove == TypeMove::none) speedMove = 0;
}

void pHorizontal::Update() {
  Transform* hero = objects::Hero();
  if (!hero || Mathf::Abs(hero->position().x - transform().position().x) >= 10) return;
  const float x = transform().position().x;
  if (typeMove == TypeMove::left) {
    // Here direct points to lower x, so a positive sign moves left and the low end needs the
    // negative one. With start x 5 and posX 3 the turns come at 2 and 8.
    if (x <= vCurrentPos.x - posX)
      issRound = -startRound;
    else if (x >= vCurrentPos.x + posX)
      issRound = startRound;
  } else {
    // The signs are the reverse of the left case because direct points to higher x. Each end sets
    // a fixed sign instead of negating the current one, so a platform still past the limit on the
    // next frame does not turn back outward.
    if (x <= vCurrentPos.x - posX)
      issRound = startRound;
    else if (x >= vCurrentPos.x + posX)
      issRound = -startRound;
  }
  const float k = Time::deltaTime * speedMove * issRound;
  const Vector2 along = transform().TransformDirection(direct * k);
  transform().Translate({along.x, along.y, 0});
}

void pHorizontal::OnCollisionEnter2D(const Collision2D& c) {
  if (objects::IsHero(c.gameObject)) objects::RiderEnter(c.gameObject, *this);
}
void pHorizontal::OnCollisionStay2D(const Collision2D& c) {
  if (objects::IsHero(c.gameObject)) objects::Carry(c.gameObject, transform());
}
void pHorizontal::OnCollisionExit2D(const Collision2D& c) {
  if (objects::IsHero(c.gameObject)) objects::RiderExit(c.gameObject, *this);
}

}  // namespace tavlo
