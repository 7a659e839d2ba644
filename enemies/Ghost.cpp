/*
 * Drives an enemy that waits with its animator off, starts moving left when the hero comes near in
 * x, and then handles stomps, head and side contacts and fireballs. Stomps, shielded contacts and
 * OnBulletHit lead into Die, while a trigger contact with a "Bullet" object goes through
 * OnFireball, which does its own bookkeeping. isDie ties them together: it stops Update from
 * driving the body and turns later head and side contacts into handled hits without effect.
 */
#include "enemies/Ghost.h"

#include <cmath>

#include "core/GameData.h"
#include "enemies/Bullet.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyReport.h"
#include "enemies/EnemyRules.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "hero/TavloPlayerController.h"

namespace tavlo {

void Ghost::Start() {
  anim = GetComponent<Animator>();
  if (anim) anim->SetEnabled(false);
  rb = GetComponent<Rigidbody2D>();
  if (Camera* c = Camera::main()) cam = &c->transform();
  rules::Track(this, [](const Component& c) { return static_cast<const Ghost&>(c).isDie; });
}

void Ghost::Update() {
  const Vector3 p = transform().position();
  if (!cam)
    if (Camera* c = Camera::main()) cam = &c->transform();
  // Tested before isDie, so this also clears away a dead ghost: Die itself schedules no removal.
  // With the camera at x 20 a ghost goes once it is left of 13.07.
  if (cam && p.x < cam->position().x - 6.93f) {
    Destroy(gameObject());
    return;
  }
  Transform* player = rules::PlayerTransform();
  if (player && std::abs(p.x - player->position().x) <= dis && !isDie) {
    if (rb) rb->SetVelocity({-speed, 0});
    if (anim) anim->SetEnabled(true);
  }
}

void Ghost::DieGhost() { Die(GameData::playerHasSheild ? "shield" : "stomp"); }

void Ghost::Die(const char* cause) {
  if (isDie) return;
  rules::Score(100);
  isDie = true;
  if (anim) {
    // The animator may still be off if the hero never came within dis, so it is switched on for
    // the death to show.
    anim->SetEnabled(true);
    anim->Play("die");
  }
  if (rb) {
    rb->SetVelocity({0, 0});
    rb->SetGravityScale(4);
  }
  rules::Report(gameObject(), cause);
  rules::Mission(gameObject()->name);
}

void Ghost::OnFireball(GameObject* ball) {
  if (!isDie) rules::Report(gameObject(), "fireball");
  rules::Score(100);
  isDie = true;
  if (rb) rb->SetVelocity({0, 0});
  if (Bullet* b = ball ? ball->GetComponent<Bullet>() : nullptr)
    b->Explode();
  else
    rules::ExplodeBullet(ball);
  if (anim) {
    anim->SetEnabled(true);
    anim->Play("die");
  }
  Destroy(gameObject(), 1);
}

bool Ghost::OnBulletHit(Bullet& ball, BulletContact contact) {
  if (contact != BulletContact::Trigger) return false;
  Die("fireball");
  if (auto* box = GetComponent<BoxCollider2D>()) box->SetEnabled(false);
  // Has to follow Die, which sets gravity 4 and would overwrite the 2.
  if (rb) rb->SetGravityScale(2);
  ball.SafeRemove();
  return true;
}

void Ghost::OnTriggerEnter2D(Collider2D* other) {
  if (other && other->gameObject() && other->gameObject()->CompareTag("Bullet")) OnFireball(other->gameObject());
}

bool Ghost::OnStomp(TavloPlayerController& hero) {
  ++EnemyReport::stomps;
  hero.JumpEnemy();
  DieGhost();
  return true;
}

// A dead ghost falling away hurts no one.
bool Ghost::OnHeadHit(TavloPlayerController& hero) {
  ++EnemyReport::headHits;
  if (isDie) return true;
  if (GameData::playerHasSheild)
    DieGhost();
  else if (!hero.immotal)
    Enemy::HurtHero(&hero, false);
  return true;
}

bool Ghost::OnSideHit(TavloPlayerController& hero) {
  ++EnemyReport::sideHits;
  if (isDie) return true;
  if (GameData::playerHasSheild) {
    DieGhost();
    GameData::FadeTo(0, 5.2f, gameObject());
  } else {
    Enemy::HurtHero(&hero, true);
  }
  return true;
}

}  // namespace tavlo
