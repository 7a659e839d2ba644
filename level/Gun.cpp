/*
 * Turns a flame child on and off by a timer that Update advances through Shoot. Start aims the jet
 * and switches the flame off, so each play begins quiet.
 */
#include "level/Gun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

namespace tavlo {

void Gun::Start() {
  angle = dir == Direction::UP ? -90.f : 90.f;
  transform().SetEulerZ(angle);
  if (Transform* first = transform().GetChild(0)) gFireParticle = first->gameObject();
  SetFlame(false);
}

void Gun::SetFlame(bool on) {
  GameObject* flame = gFireParticle.get();
  if (!flame) return;
  // The object must be active before its particles are started.
  if (on && !flame->activeSelf()) flame->SetActive(true);
  auto* ps = flame->GetComponent<ParticleSystem>();
  if (on && ps && !ps->isEmitting()) ps->Play();
  if (!on) {
    if (ps) ps->Stop();
    // The flame's harmful part goes with its emission; the last sparks fade on their own.
    flame->SetActive(false);
  }
}

void Gun::Shoot() {
  time2Shoot += Time::deltaTime;
  // At 0.8 nothing changes, at 1.1 the flame comes on, and at 2.0 it goes off and the count
  // restarts from zero.
  if (time2Shoot >= 2) {
    SetFlame(false);
    time2Shoot = 0;
  } else if (time2Shoot > 1) {
    SetFlame(true);
  }
}

Coroutine Gun::DelayShoot() {
  SetFlame(true);
  co_await WaitForSeconds{2};
  SetFlame(false);
  co_await WaitForSeconds{2};
  SetFlame(true);
}

}  // namespace tavlo
