/*
 * Splits firing in two: Update runs a timer and raises isShoot for the animator, and InitBullet,
 * called back from the animation, lowers it and spawns the shot.
 */
#include "enemies/Canon.h"

#include <cmath>

#include "enemies/EStoneFly.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "level/LevelObjects.h"

namespace tavlo {

void Canon::Start() {
  anim = GetComponent<Animator>();
  if (!gBullet || !gBulletPre)
    Log::Error(
        Log::Cat("Canon: '", gameObject()->name, "' lacks its ", !gBullet ? "muzzle" : "shot", "; it does not fire"));
}

void Canon::Update() {
  if (Transform* hero = objects::Hero(); hero && std::fabs(transform().position().x - hero->position().x) <= kRange) {
    // Out of range the timer keeps its value: 2 s gathered earlier leave 1 s to wait on his
    // return.
    timeShootAgain += Time::deltaTime;
    if (timeShootAgain >= kEvery) {
      isShoot = true;
      timeShootAgain = 0;
    }
  }
  if (anim) anim->SetBool("isShoot", isShoot);
}

void Canon::InitBullet() {
  // Lowered before the checks, so a cannon lacking parts does not keep asking for the firing
  // animation.
  isShoot = false;
  if (!gBullet || !gBulletPre) return;
  GameObject* shot = Instantiate(gBulletPre.get(), gBullet->transform().position());
  // The ball leaves along the mouth: the cannon looks to negative x at a positive x scale.
  if (auto* fly = shot ? shot->GetComponent<EStoneFly>() : nullptr)
    fly->vDir = {transform().localScale().x < 0 ? 1.f : -1.f, 0};
}

TAVLO_OPERATION(Canon, InitBullet);

}  // namespace tavlo
