/*
 * Flies a boss back and forth along a fixed path, unseen and untouchable on the way, and sends out
 * bats after each flight. The base's Move starts FlightCycle once; that loop owns the box, the
 * clips and the path's direction, while Update clears away spent bats.
 */
#include "enemies/bosses/BossDracula.h"

#include <algorithm>
#include <cmath>

#include "enemies/Enemy.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace tavlo {

void BossDracula::Start() {
  // World positions are copied once, so markers that move later, even along with the boss, do not
  // bend the path.
  vtPos.clear();
  for (const auto& t : lstPos)
    if (t) vtPos.push_back(t->position());
  box = GetComponent<BoxCollider2D>();
  if (moveSpeed == 0) moveSpeed = 2;
  // Checked once: without a path it stays where it is and only fades out and in.
  if (vtPos.empty()) Log::Error(Log::Cat("Dracula boss '", gameObject()->name, "': no path to fly"));
}

void BossDracula::Update() {
  BossBase::Update();
  // A bat hides itself at the end of its swoop, and a killed one drops out of the level: neither
  // comes back, so neither is kept.
  std::erase_if(bats_, [](const Ref<GameObject>& b) {
    if (!b) return true;
    if (b->activeSelf() && b->transform().position().y > Enemy::kFloorY) return false;
    Destroy(b.get());
    return true;
  });
}

void BossDracula::Move() {
  if (moveBoss) return;
  moveBoss = true;
  StartCoroutine(FlightCycle());
}

void BossDracula::Attack() {
  if (sAnim) sAnim->SetAnimation(0, attack, false);
  for (const Ref<Transform>& at : {posLeft, posRight})
    if (at) SpawnBat({at->position().x, at->position().y});
}

void BossDracula::SpawnBat(Vector2 pos) {
  GameObject* tmpl = bat.get();
  if (!tmpl) return;
  GameObject* b = Instantiate(tmpl, Vector3{pos.x, pos.y, 0});
  if (!b) return;
  b->transform().SetEulerZ(0);
  bats_.emplace_back(b);
}

void BossDracula::Die() {
  if (died()) return;
  // Stops a running flight, which would otherwise go on moving the dying boss.
  Tween::Kill(gameObject());
  BossBase::Die();
}

// Only the height between the two ends counts: from y 2 to y 8 at speed 2 takes 3 s.
float BossDracula::FlightTime() const {
  if (vtPos.size() < 2 || moveSpeed <= 0) return 0;
  return std::fabs(vtPos.back().y - vtPos.front().y) / moveSpeed;
}

Coroutine BossDracula::FlightCycle() {
  while (state != StateBoss::die) {
    delay = true;
    co_await WaitForSeconds(2.f);
    if (sAnim) sAnim->SetAnimation(0, invisible, false);
    if (box) box->SetEnabled(false);
    co_await WaitForSeconds(2.f);
    Tween::Kill(gameObject());
    if (!vtPos.empty()) Tween::Path(gameObject(), vtPos, FlightTime());
    // This wait is fixed and does not follow FlightTime, so a change of path or speed has to be
    // checked against it.
    co_await WaitForSeconds(kFlightWait);
    if (sAnim) sAnim->SetAnimation(0, visible, false);
    if (box) box->SetEnabled(true);
    co_await WaitForSeconds(1.f);
    Attack();
    co_await WaitForSeconds(2.5f);
    if (sAnim) sAnim->SetAnimation(0, idle, true);
    // The next flight starts where this one ended.
    std::reverse(vtPos.begin(), vtPos.end());
    delay = false;
  }
}

}  // namespace tavlo
