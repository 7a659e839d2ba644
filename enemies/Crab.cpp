/*
 * Steers the body of the Enemy on the same object: each physics step probes for wall and floor,
 * turns through Flip if needed, then sets the velocity from flip, which trigger contacts can
 * reverse too.
 */
#include "enemies/Crab.h"

#include <cmath>

#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/TavloPlayerController.h"
#include "level/LevelObjects.h"

namespace tavlo {

void Crab::FixedUpdate() {
  Transform* player = objects::Hero();
  Enemy* enemy = enemy_.get();
  if (!enemy) enemy_ = enemy = GetComponent<Enemy>();
  if (!player || !enemy || enemy->enemyState != Enemy::ENEMY_STATE::RUNNING) return;
  const Vector3 p = transform().position();
  if (std::abs(p.x - player->position().x) > 10) return;
  const float sx = transform().localScale().x;
  hitAhead = Physics2D::Linecast(p, {p.x - 0.35f * sx, p.y - 0.15f}, lmMap);
  // True when there is floor just ahead. The probes follow the scale and the velocity follows
  // flip; Flip writes both, so they agree.
  const bool ledge =
      static_cast<bool>(Physics2D::Linecast({p.x - 0.2f * sx, p.y}, {p.x - 0.2f * sx, p.y - 0.4f}, lmMap));
  // One test for both reasons, since two turns in one step would cancel out.
  if (!ledge || hitAhead) BossTurnBack();
  Rigidbody2D* rb = enemy->rig.get();
  if (!rb) return;
  if (flip < 0)
    rb->SetVelocity({0.5f, 0});
  else if (flip > 0)
    rb->SetVelocity({-0.5f, 0});
}

void Crab::Flip(int dir, int mul) {
  // From 1, BossTurnBack passes -1: the x scale becomes -1 and the velocity +0.5. Keep flip a
  // nonzero whole number, as the cast to int there would make 0 of 0.5 and neither velocity would
  // be set.
  flip = static_cast<float>(dir * mul);
  Vector3 s = transform().localScale();
  transform().SetLocalScale({flip, s.y, s.z});
}

void Crab::OnTriggerEnter2D(Collider2D* otherCollider) {
  GameObject* other = otherCollider ? otherCollider->gameObject() : nullptr;
  if (!other) return;
  if (other->name.find("crab") != std::string::npos) BossTurnBack();
  if (other->name.find("TavloPlayer") == std::string::npos) return;
  auto* hero = other->GetComponent<TavloPlayerController>();
  if (!hero || hero->immotal) return;
  Enemy::HurtHero(hero, true);
}

}  // namespace tavlo
