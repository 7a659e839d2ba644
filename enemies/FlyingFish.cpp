/*
 * Moves a fish up and down between its starting height and a point above it while the hero is near
 * in x, and settles its contacts with fireballs and the hero. Start fixes both ends of the leap,
 * so Update relies on it having run. A fireball hit and a shielded touch both set isDie, after
 * which Update stops the leap and lets gravity take the body.
 */
#include "enemies/FlyingFish.h"

#include <cmath>

#include "core/GameData.h"
#include "enemies/Bullet.h"
#include "enemies/EnemyRules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/TavloPlayerController.h"

namespace tavlo {

void FlyingFish::Start() {
  vCurPos = transform().position();
  vDesPos = vCurPos + Vector3{0, posY_, 0};
  speedUp = Random::Range(2.8f, 3.5f);
  rules::Track(this, [](const Component& c) { return static_cast<const FlyingFish&>(c).isDie; });
}

void FlyingFish::Update() {
  Transform* player = rules::PlayerTransform();
  if (!player || std::abs(player->position().x - transform().position().x) > 4) return;
  if (isDie) {
    Destroy(gameObject(), 3);
    if (auto* rb = GetComponent<Rigidbody2D>()) rb->SetGravityScale(4);
    return;
  }
  const float y = transform().position().y;
  // Between the two ends isMoveUp keeps its value, so the direction turns only at an end. From y 1
  // with posY_ 2.5 the fish climbs to 3.5 in under a second, then sinks at 1.2 units a second in
  // about 2.1 s.
  if (y >= vDesPos.y)
    isMoveUp = false;
  else if (y <= vCurPos.y)
    isMoveUp = true;
  const float dy = (isMoveUp ? speedUp : -1.2f) * Time::deltaTime;
  transform().SetPosition(transform().position() + Vector3{0, dy, 0});
}

bool FlyingFish::OnBulletHit(Bullet& ball, BulletContact contact) {
  if (contact != BulletContact::Trigger) return false;
  ball.Explode();
  // One kill, however many fireballs reach it while it dies.
  if (isDie) return true;
  rules::Report(gameObject(), "fireball");
  rules::Score(100);
  isDie = true;
  if (auto* rb = GetComponent<Rigidbody2D>()) rb->SetVelocity({0, 0});
  Destroy(gameObject(), 1);
  return true;
}

void FlyingFish::OnTriggerEnter2D(Collider2D* other) {
  GameObject* g = other ? other->gameObject() : nullptr;
  if (!g) return;
  // A dead fish, dropping away, hurts no one.
  if (!g->CompareTag("TavloPlayer") || isDie) return;
  TavloPlayerController* hero = rules::HeroOn(g);
  if (!hero || hero->immotal) return;
  if (GameData::playerHasSheild) {
    rules::Report(gameObject(), "shield");
    rules::Mission(gameObject()->name);
    rules::KillStatistic();
    isDie = true;
    return;
  }
  rules::HurtHero(hero);
}

}  // namespace tavlo
