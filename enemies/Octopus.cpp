/*
 * Moves a hopping enemy by coroutine and settles its contacts with fireballs and the hero. Update
 * faces the hero and asks for a hop every frame in range; the hopping flag lets one run at a time.
 * Both ways to die go through Dead, whose isDie flag stops new hops and a second kill.
 */
#include "enemies/Octopus.h"

#include <cmath>

#include "core/GameData.h"
#include "enemies/Bullet.h"
#include "enemies/EnemyRules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "hero/PlayerDie.h"
#include "hero/TavloPlayerController.h"

namespace tavlo {

void Octopus::Start() {
  flip = 1;
  anim = GetComponent<Animator>();
  rb = GetComponent<Rigidbody2D>();
  rules::Track(this, [](const Component& c) { return static_cast<const Octopus&>(c).isDie; });
}

void Octopus::Flip(float f, float x) {
  flip = f * x;
  Vector3 s = transform().localScale();
  transform().SetLocalScale({flip, s.y, s.z});
}

void Octopus::Update() {
  Transform* player = rules::PlayerTransform();
  if (!player) return;
  const Vector3 p = transform().position();
  const Vector3 h = player->position();
  const bool right = p.x > h.x;
  if ((!rb || rb->velocity().y == 0) && !right) Flip(-1, 1);
  if (right) Flip(1, 1);
  const Vector3 d = p - h;
  if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) <= 11 && !isDie) {
    // A positive scale faces left, so the hop goes left: from x 10 with a random 1 it lands at x
    // 9, at the height the hero had when it began.
    const float s = transform().localScale().x > 0 ? -1.f : 1.f;
    StartCoroutine(ParabolMove({p.x + Random::Range(0.8f, 1.5f) * s, h.y, p.z}, 1.05f));
  }
}

Coroutine Octopus::ParabolMove(Vector3 dest, float seconds) {
  if (hopping) co_return;
  hopping = true;
  const Vector3 from = transform().position();
  float t = 0;
  while (t <= 1) {
    Vector3 q = Vector3::Lerp(from, dest, t);
    // The sine adds a hump to the straight line: on a hop from y 0 to 2, the middle lies at 1 +
    // 1.55 = 2.55.
    q.y += std::sin(t * 3.14159265f) * hopHeight;
    transform().SetPosition(q);
    t += Time::deltaTime / seconds;
    co_await NextFrame{};
  }
  co_await WaitForSeconds(1);
  // Cleared only after the rest, so with a 1.05 s hop the next one starts about 2.05 s after the
  // last.
  hopping = false;
}

void Octopus::Dead() {
  isDie = true;
  if (anim) anim->Play("die");
  Destroy(gameObject(), 1);
}

bool Octopus::OnBulletHit(Bullet& ball, BulletContact contact) {
  if (contact != BulletContact::Trigger) return false;
  // The ball is spent before the isDie test, so a dying octopus still stops fireballs.
  ball.Explode();
  // One kill, however many fireballs reach it while it dies.
  if (isDie) return true;
  rules::Report(gameObject(), "fireball");
  if (rb) rb->SetVelocity({0, 0});
  Dead();
  rules::Score(100);
  return true;
}

void Octopus::OnTriggerEnter2D(Collider2D* other) {
  GameObject* g = other ? other->gameObject() : nullptr;
  if (!g) return;
  if (!rules::TagContains(g, "TavloPlayer") || isDie) return;
  TavloPlayerController* hero = rules::HeroOn(g);
  // Tested before immotal, so the shield kills the octopus even while the hero cannot be hurt.
  if (GameData::playerHasSheild) {
    rules::Report(gameObject(), "shield");
    Dead();
    return;
  }
  if (!hero || hero->immotal) return;
  if (!GameData::playerHasMush && !GameData::playerCanShoot) Log::Info("Die2");
  rules::HurtHero(hero, kLayer);
}

}  // namespace tavlo
