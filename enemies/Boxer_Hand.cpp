/*
 * Hurts a hero who touches the trigger, unless he is shielded or immotal or the parent boxer is
 * dead.
 */
#include "enemies/Boxer_Hand.h"

#include "core/GameData.h"
#include "enemies/EBoxer.h"
#include "enemies/EnemyRules.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "hero/TavloPlayerController.h"

namespace tavlo {

void Boxer_Hand::Start() { boxer = GetComponentInParent<EBoxer>(); }

void Boxer_Hand::OnTriggerEnter2D(Collider2D* other) {
  GameObject* g = other ? other->gameObject() : nullptr;
  if (!g || !rules::TagContains(g, "Tavlo")) return;
  EBoxer* b = boxer.get();
  // Searched again when the reference from Start is empty; with no boxer the touch does nothing.
  if (!b) b = GetComponentInParent<EBoxer>();
  TavloPlayerController* hero = rules::HeroOn(g);
  if (!b || b->isDie || GameData::playerHasSheild || !hero || hero->immotal) return;
  rules::HurtHero(hero);
}

}  // namespace tavlo
