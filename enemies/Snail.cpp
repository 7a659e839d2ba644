/*
 * Probes ahead of a shell on each physics step and hurts the hero when the line meets his layers,
 * provided the Enemy on the same object is in its sliding state and he is not immune.
 */
#include "enemies/Snail.h"

#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "hero/TavloPlayerController.h"
#include "level/LevelObjects.h"

namespace tavlo {

void Snail::FixedUpdate() {
  // Only a sliding shell's front hurts: the probe waits for one.
  Enemy* enemy = enemy_.get();
  if (!enemy) enemy_ = enemy = GetComponent<Enemy>();
  if (!enemy || enemy->turboBoots != Enemy::TURBOR_BOOTS::ACTIVE) return;
  const Vector3 p = transform().position();
  const float sx = transform().localScale().x;
  // At (5, 1) with scale 1 the line runs from (5, 0.8) to (4.6, 0.8); a negative scale sends it to
  // the right.
  if (!Physics2D::Linecast({p.x, p.y - 0.2f}, {p.x - 0.4f * sx, p.y - 0.2f}, lmPlayer)) return;
  TavloPlayerController* hero = objects::HeroController();
  if (!hero || hero->immotal) return;
  Enemy::HurtHero(hero, false);
}

}  // namespace tavlo
