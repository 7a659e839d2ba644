#include "level/Trampoline.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Physics2D.h"
#include "hero/TavloPlayerController.h"
#include "level/LevelObjects.h"

namespace tavlo {

void Trampoline::Start() { anim = GetComponent<Animator>(); }

void Trampoline::FixedUpdate() {
  const Vector3 p = transform().position();
  if (Mathf::Abs(objects::CameraX(p.x) - p.x) >= kCameraRange) return;
  auto probe = [&](float d) {
    return static_cast<bool>(Physics2D::Linecast({p.x + d, p.y}, {p.x + d, p.y + 0.35f}, lmPlayer));
  };
  isMid = probe(0);
  isRight = probe(0.15f);
  isLeft = probe(-0.15f);
  isRight1 = probe(0.3f);
  isLeft1 = probe(-0.3f);
}

void Trampoline::Update() {
  if (anim) anim->SetBool("isStart", CheckCollish());
}

bool Trampoline::CheckCollish() const { return isMid || isRight || isLeft || isRight1 || isLeft1; }

void Trampoline::PlayerJumpHeight() {
  auto* hero = objects::HeroController();
  if (!hero) return;
  hero->JumpTrampoline();
  ++objects::Stats::trampolineJumps;
}

TAVLO_OPERATION(Trampoline, PlayerJumpHeight);

}  // namespace tavlo
