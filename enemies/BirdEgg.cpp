/*
 * Ends a falling egg at the first hero or Map-layer collider its trigger meets, or after lifeTime
 * seconds if it meets neither.
 */
#include "enemies/BirdEgg.h"

#include "core/GameData.h"
#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "hero/TavloPlayerController.h"

namespace tavlo {

void BirdEgg::Start() { Destroy(gameObject(), lifeTime); }

void BirdEgg::OnTriggerEnter2D(Collider2D* otherCollider) {
  GameObject* other = otherCollider ? otherCollider->gameObject() : nullptr;
  if (!other) return;
  if (other->CompareTag("TavloPlayer")) {
    auto* hero = other->GetComponent<TavloPlayerController>();
    // An immotal, shielded or already dying hero takes no harm, yet the egg is destroyed on him
    // all the same.
    if (hero && !hero->immotal && !GameData::playerHasSheild &&
        hero->playerState != TavloPlayerController::PlayerState::DIE)
      Enemy::HurtHero(hero, true);
    Destroy(gameObject());
  } else if (other->layer() == Physics2D::NameToLayer("Map")) {
    Destroy(gameObject());
  }
}

}  // namespace tavlo
