/*
 * Moves a cactus between its start height and a top, driven by two flags that FixedUpdate acts on
 * and a coroutine raises on a timer. Reaching the top starts the coroutine, which first allows the
 * descent and later the next rise. The trigger handler stands apart from this cycle and settles a
 * touch by the hero's state.
 */
#include "enemies/Cactus.h"

#include <cmath>

#include "core/GameData.h"
#include "enemies/EnemyRules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "hero/TavloPlayerController.h"

namespace tavlo {

void Cactus::Start() {
  vCurrentPos = transform().position();
  vTargetPos = vCurrentPos + Vector3{0, 1.15f, 0};
  // At 0.5 units a second the 1.15 rise takes 2.3 s, and so does the way down, so an undisturbed
  // cactus is back before the 3.5 s wait in CallMoveAgain ends.
  speed = 0.5f;
  isMoveUp = true;
  rig = GetComponent<Rigidbody2D>();
  // Destroyed when it dies: a living cactus is one not yet destroyed.
  rules::Track(this, [](const Component&) { return false; });
}

bool Cactus::GetDistanceV3() const {
  Transform* player = rules::PlayerTransform();
  return player && std::abs(transform().position().x - player->position().x) <= 7;
}

void Cactus::FixedUpdate() {
  const bool near = GetDistanceV3();
  if (near) {
    const Vector3 p = transform().position();
    hitUp1 = rules::Cast(p, {p.x + 0.3f, p.y + 0.8f}, lmPlayer);
    hitUp2 = rules::Cast(p, {p.x - 0.22f, p.y + 0.8f}, lmPlayer);
    hitUp3 = rules::Cast(p, {p.x, p.y + 0.8f}, lmPlayer);
    // True means the hero is above, and then the cactus is held, not freed.
    isCanMove = rules::HitsHero(hitUp1) || rules::HitsHero(hitUp2) || rules::HitsHero(hitUp3);
    if (!isCanMove) {
      const float step = speed * Time::deltaTime;
      if (isMoveUp)
        transform().SetPosition(p + Vector3{0, step, 0});
      else if (isMoveDown)
        transform().SetPosition(p - Vector3{0, step, 0});
      const float y = transform().position().y;
      if (y >= vTargetPos.y && isMoveUp) {
        isMoveUp = false;
        StartCoroutine(CallMoveAgain());
      } else if (y <= vCurrentPos.y) {
        isMoveDown = false;
      }
    }
  }
  if (Transform* player = rules::PlayerTransform()) {
    // Negative when the hero is higher: cactus at 1 and hero at 2.5 give -1.5, which sinks it.
    // During a rise the flag only waits, as isMoveUp is tested first.
    const float dy = transform().position().y - player->position().y;
    if (dy >= -2 && dy <= -0.93f && near) isMoveDown = true;
  }
}

Coroutine Cactus::CallMoveAgain() {
  co_await WaitForSeconds(2);
  isMoveDown = true;
  co_await WaitForSeconds(3.5f);
  isMoveUp = true;
}

void Cactus::OnTriggerEnter2D(Collider2D* other) {
  GameObject* g = other ? other->gameObject() : nullptr;
  // Once destroyed (at the end of this frame) it kills and counts no more.
  if (!g || !g->CompareTag("TavloPlayer") || gameObject()->isDestroyed()) return;
  Transform* player = rules::PlayerTransform();
  TavloPlayerController* hero = player ? rules::HeroOn(player->gameObject()) : nullptr;
  // Tested before the shield, so a hero with immotal set does not destroy the cactus either.
  if (!hero || hero->immotal) return;
  if (GameData::playerHasSheild) {
    rules::Report(gameObject(), "shield");
    rules::Mission(gameObject()->name);
    rules::KillStatistic();
    Destroy(gameObject());
    return;
  }
  rules::HurtHero(hero, kLayer);
}

}  // namespace tavlo
