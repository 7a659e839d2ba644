/*
 * Walks an enemy along the floor and turns it round at obstacles. Update latches meetPlayer when
 * the camera is near, then each frame sets the speed before probing ahead, so a turn shows in the
 * speed from the next frame on. Once dieEnemy is set, both steps stop.
 */
#include "enemies/NMummies.h"

#include <cmath>

#include "core/GameData.h"
#include "enemies/EnemyRules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace tavlo {

void NMummies::Start() {
  // It stands on a part on the dead enemies' layer, which the hero passes through.
  rules::KeepHeroOffDeadLayer();
  if (!anim) anim = GetComponent<SkeletonAnimation>();
  if (!box) box = GetComponent<BoxCollider2D>();
}

void NMummies::Update() {
  if (std::abs(transform().position().x - rules::CameraX(transform().position().x)) < 12) meetPlayer = true;
  if (!meetPlayer || dieEnemy) return;
  MoveEnemy();
  CheckMoveBack();
}

void NMummies::MoveEnemy() {
  if (rb) rb->SetVelocity({-static_cast<float>(flip) * speedMove, 0});
}

void NMummies::CheckMoveBack() {
  const Vector3 p = transform().position();
  const float f = static_cast<float>(flip);
  // The probes point the way it walks: at (5, 1) with flip 1, p1 is (4.9, 1.2), p2 is (4.65, 1.2)
  // and p3 is (4.6, 0.7), sloping down to find the floor ahead.
  const Vector2 p1{p.x - 0.1f * f, p.y + 0.2f};
  const Vector2 p2{p1.x - 0.25f * f, p.y + 0.2f};
  const Vector2 p3{p1.x - 0.3f * f, p.y - 0.3f};
  const RaycastHit2D enemy = rules::Cast(p1, p2, lmEnemy);
  const RaycastHit2D wall = rules::Cast(p1, p2, lmMap);
  const RaycastHit2D ground = rules::Cast(p1, p3, lmMap);
  bool turn = false;
  if (enemy) {
    GameObject* other = enemy.gameObject();
    if (other->name == gameObject()->name) {
      const NMummies* m = other->GetComponent<NMummies>();
      turn = m && m->id != id;
    } else {
      turn = true;
    }
  }
  if (turn || wall) {
    Log::Info(enemy ? enemy.gameObject()->tag : std::string("Map"));
  } else if (!ground) {
    turn = true;
  }
  if (!(turn || wall)) return;
  flip = -flip;
  Vector3 s = transform().localScale();
  transform().SetLocalScale({static_cast<float>(flip), s.y, s.z});
}

void NMummies::Die() {
  if (dieEnemy) return;
  EnemyBase::Die();
  if (anim) anim->SetAnimation(0, die, false);
  if (box) box->SetIsTrigger(true);
  gameObject()->SetLayer(0);
  // With dieEnemy set, MoveEnemy no longer resets the vertical speed to 0, so gravity can pull the
  // body down, and its box, now a trigger, does not hold it on the floor.
  if (rb) {
    rb->SetGravityScale(2);
    rb->SetFreezeRotation(true);
  }
  rules::Score(static_cast<float>(score));
}

}  // namespace tavlo
