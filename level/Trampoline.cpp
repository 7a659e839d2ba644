/*
 * FixedUpdate stores five ground probes in flags, Update hands their combined result to the
 * animator as "isStart", and PlayerJumpHeight does the launch and counts it. The flags carry the
 * physics result over to the frame update.
 */
#include "level/Trampoline.h"

#include "engine/anim/Animator.h"
#include "hero/TavloPlayerController.h"
#include "level/LevelObjects.h"

namespace tavlo {

void Trampoline::Start() { anim = GetComponent<Animator>(); }

void Trampoline::FixedUpdate() {
  const Vector3 p = transform().position();
  if (Mathf::Abs(objects::CameraX(p.x) - p.x) >= kCameraRange) return;
  const auto hits = objects::StandingProbes(p, lmPlayer);
  // The probes are read by index, so this order must match the one StandingProbes returns.
  isMid = hits[0];
  isRight = hits[1];
  isLeft = hits[2];
  isRight1 = hits[3];
  isLeft1 = hits[4];
}

void Trampoline::Update() {
  if (anim) anim->SetBool("isStart", CheckCollish());
}

bool Trampoline::CheckCollish() const { return isMid || isRight || isLeft || isRight1 || isLeft1; }

void Trampoline::PlayerJumpHeight() {
  auto* hero = objects::HeroController();
  // Without a hero there is no launch and the jump is not counted.
  if (!hero) return;
  hero->JumpTrampoline();
  ++objects::Stats::trampolineJumps;
}

TAVLO_OPERATION(Trampoline, PlayerJumpHeight);

}  // namespace tavlo
