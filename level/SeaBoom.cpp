/*
 * Reacts to two kinds of touch: a bullet starts the explosion and a delayed destroy, while the
 * hero's touch is only counted.
 */
#include "level/SeaBoom.h"

#include "core/GameData.h"
#include "core/Helper.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CircleCollider2D.h"
#include "hero/TavloPlayerController.h"
#include "level/LevelObjects.h"

namespace tavlo {

void SeaBoom::Start() {
  anim = GetComponent<Animator>();
  circle = GetComponent<CircleCollider2D>();
}

void SeaBoom::OnTriggerEnter2D(Collider2D* other) {
  if (!other) return;
  GameObject* g = other->gameObject();
  if (g->CompareTag("Bullet")) {
    if (anim) anim->SetBool("isExplosive", true);
    // With its collider off, the mine cannot be set off again or touch the hero in the second
    // before DestroyBomb runs.
    if (circle) circle->SetEnabled(false);
    g->SetActive(false);
    StartCoroutine(Helper::StartAction([this] { DestroyBomb(); }, kDestroyAfter));
    return;
  }
  // The hero's own contact handler judges the touch; the count only notes that it hurt.
  auto* hero = objects::HeroController();
  // No hit is counted for a hero who is immotal, shielded or already in DIE.
  if (objects::IsHero(g) && hero && !hero->immotal && !GameData::playerHasSheild &&
      hero->playerState != TavloPlayerController::PlayerState::DIE)
    objects::CountHazardHit(this);
}

void SeaBoom::DestroyBomb() { Destroy(gameObject()); }

}  // namespace tavlo
