/*
 * Settles what happens when an enemy's child trigger touches another enemy, by comparing the
 * turboBoots state of both Enemy components.
 */
#include "enemies/Head.h"

#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace tavlo {

void Head::OnTriggerEnter2D(Collider2D* otherCollider) {
  GameObject* other = otherCollider ? otherCollider->gameObject() : nullptr;
  if (!other || !other->CompareTag("Enemy")) return;
  Enemy* en = other->GetComponent<Enemy>();
  Transform* up = transform().parent();
  Enemy* parent = up ? up->gameObject()->GetComponent<Enemy>() : nullptr;
  // The trigger hangs under its own enemy and could touch that enemy's collider too; without the
  // last test it would turn away from itself or knock itself off.
  if (!en || !parent || en == parent) return;
  using TB = Enemy::TURBOR_BOOTS;
  if (parent->turboBoots == TB::ACTIVE) en->Die2(Enemy::Cause::shell);
  if (en->turboBoots == TB::BOOTS || en->turboBoots == TB::DEACTIVE) parent->CheckTurnBack(&other->transform());
  if (parent->turboBoots == TB::NORMAL && en->turboBoots == TB::NORMAL) {
    parent->CheckTurnBack(&other->transform());
    en->CheckTurnBack(&parent->transform());
  }
}

}  // namespace tavlo
