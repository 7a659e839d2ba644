/*
 * Moves a fish by the hero's x distance and books its death. A fireball or a shielded touch leads
 * to Dead, which only marks the fish, stops it and starts the fade; the next FixedUpdate that
 * finds a hero does the scoring, with isHurt making it happen once.
 */
#include "enemies/Fish.h"

#include <cmath>

#include "core/GameData.h"
#include "enemies/Bullet.h"
#include "enemies/EnemyRules.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "hero/TavloPlayerController.h"

namespace tavlo {

void Fish::Start() {
  anim = GetComponent<Animator>();
  rb = GetComponent<Rigidbody2D>();
  rules::Track(this, [](const Component& c) { return static_cast<const Fish&>(c).isDie; });
}

void Fish::FixedUpdate() {
  TavloPlayerController* hero = rules::Hero();
  if (!hero) return;
  const float hx = hero->transform().position().x, x = transform().position().x;
  if (std::abs(hx - x) <= 7 && !isDie) {
    if (rb) rb->SetVelocity({-fishSpeed, 0});
  } else if (hx - x > 8) {
    // The difference is signed: a hero at 0 and a fish at 20 give -20, so a fish still ahead stays
    // on.
    gameObject()->SetActive(false);
  }
  if (isDie && !isHurt) {
    isHurt = true;
    rules::Score(100);
    rules::Report(gameObject(), cause_);
    rules::Mission(gameObject()->name);
    rules::KillStatistic();
  }
}

void Fish::Dead(const char* cause) {
  // Only the first cause is kept for the report.
  if (!isDie) cause_ = cause;
  isDie = true;
  if (rb) rb->SetVelocity({0, 0});
  if (anim) anim->Play("die");
  GameData::FadeTo(0, 0.5f, gameObject());
}

bool Fish::OnBulletHit(Bullet& ball, BulletContact contact) {
  if (contact != BulletContact::Trigger) return false;
  ball.Explode();
  Dead("fireball");
  return true;
}

void Fish::OnTriggerEnter2D(Collider2D* other) {
  GameObject* g = other ? other->gameObject() : nullptr;
  if (!g) return;
  if (!rules::TagContains(g, "TavloPlayer") || isDie) return;
  TavloPlayerController* hero = rules::HeroOn(g);
  if (!hero || hero->immotal) return;
  if (GameData::playerHasSheild) {
    // These 100 points come on top of the 100 in FixedUpdate, which makes 200 for a shield kill.
    rules::Score(100);
    Dead("shield");
    return;
  }
  rules::HurtHero(hero, kLayer);
}

}  // namespace tavlo
