#include "enemies/Snail.h"

#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "hero/TavloPlayerController.h"

namespace tavlo {

void Snail::FixedUpdate() {
  const Vector3 p = transform().position();
  const float sx = transform().localScale().x;
  if (!Physics2D::Linecast({p.x, p.y - 0.2f}, {p.x - 0.4f * sx, p.y - 0.2f}, lmPlayer)) return;
  Enemy* enemy = GetComponent<Enemy>();
  TavloPlayerController* hero = TavloPlayerController::Instance.get();
  if (!enemy || enemy->turboBoots != Enemy::TURBOR_BOOTS::ACTIVE || !hero || hero->immotal) return;
  Enemy::HurtHero(hero, false);
}

}  // namespace tavlo
