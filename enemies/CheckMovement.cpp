/*
 * Sets two probe values from the parent's enemy type; with no parent, or no Enemy on it, lsma and
 * 0.2 apply.
 */
#include "enemies/CheckMovement.h"

#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"

namespace tavlo {

void CheckMovement::Start() {
  Transform* up = transform().parent();
  Enemy* e = up ? up->gameObject()->GetComponent<Enemy>() : nullptr;
  lmUse = e && e->enemyType == Enemy::ENEMY_TYPE::SWIM ? lmTurnBack : lsma;
  distanceFrog = e && e->enemyType == Enemy::ENEMY_TYPE::JUMP ? 2.5f : 0.2f;
}

}  // namespace tavlo
