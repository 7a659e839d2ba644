/*
 * Narrows trigger contacts down to the hero and settles whether the touch costs him his power or
 * his life. OnTriggerEnter2D passes the trap and the hero's controller to HurtByTrap, which is
 * static so that other hazards can pass themselves.
 */
#include "level/Trap.h"

#include "core/GameData.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "hero/TavloPlayerController.h"
#include "level/LevelObjects.h"

namespace tavlo {

bool Trap::HurtByTrap(const Component* hazard, TavloPlayerController* hero) {
  if (!hero || hero->immotal || GameData::playerHasSheild) return false;
  // A hero who is already dying is not counted or killed a second time.
  if (hero->playerState == TavloPlayerController::PlayerState::DIE) return false;
  // Counted after the guards, so a touch that does no harm adds no hit.
  objects::CountHazardHit(hazard);
  if (GameData::playerHasMush) {
    Log::Info("Trap: power lost");
    objects::ShrinkHero(hero);
  } else {
    Log::Info("Trap: die");
    objects::KillHero(hero);
  }
  return true;
}

void Trap::OnTriggerEnter2D(Collider2D* other) {
  if (!other || !objects::IsHero(other->gameObject())) return;
  HurtByTrap(this, objects::HeroController());
}

}  // namespace tavlo
