/*
 * Slides a column holder, and its platforms with it, while the hero is near, and moves a platform
 * that enters the wrap trigger to one fixed world point. Start has to read the platform positions
 * before the first move, because tempPos is worked out from them and PlatformMultiple later uses
 * it for the wrap. Landing on a down column also makes the hero a rider under lighter gravity.
 */
#include "level/PlatformMutil.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "level/LevelObjects.h"

namespace tavlo {

void PlatformMutil::Start() {
  speedMove = objects::Setting(this, "speedMove", speedMove);
  tavlo = objects::Hero();
  if (posPlatform.size() < 2 || !posPlatform.front() || !posPlatform.back()) {
    Log::Error(Log::Cat("PlatformMutil '", gameObject()->name, "': a column needs two platforms or more"));
    return;
  }
  const Vector3 first = posPlatform.front()->position();
  const Vector3 last = posPlatform.back()->position();
  dis = Mathf::Abs(posPlatform[1]->position().y - first.y);
  if (type == TypeMove::up) {
    vtForward = {0, 1};
    maxDownUp = {last.x, last.y};
    // A wrap comes after one unit of travel, hence the + 1: with platforms at 0, -3, -6 and -9,
    // dis is 3 and tempPos.y is -11, which is 3 below the last platform, by then at -8.
    tempPos = {last.x, last.y - dis + 1};
  } else {
    vtForward = {0, -1};
    maxDownUp = {first.x, first.y};
    tempPos = {first.x, first.y + dis - 1};
    if (box) box->transform().SetPosition({box->transform().position().x, last.y - 1, 0});
  }
}

void PlatformMutil::FixedUpdate() {
  if (!tavlo) tavlo = objects::Hero();
  // At 15 or more units away in x the column stands still; height is not considered.
  if (!tavlo || Mathf::Abs(transform().position().x - tavlo->position().x) >= 15) return;
  Move();
}

void PlatformMutil::Move() {
  const Vector2 d = vtForward * (speedMove * Time::deltaTime);
  transform().Translate({d.x, d.y, 0});
}

void PlatformMultiple::Start() {
  rig2D = GetComponent<Rigidbody2D>();
  platform = GetComponentInParent<PlatformMutil>();
  vStart = transform().localPosition();
}

void PlatformMultiple::OnTriggerEnter2D(Collider2D* other) {
  if (!other || !other->gameObject()->CompareTag("mutil") || !platform) return;
  transform().SetPosition({platform->tempPos.x, platform->tempPos.y, 0});
  Log::Info("okkk");
}

void PlatformMultiple::OnCollisionEnter2D(const Collision2D& c) {
  if (!objects::IsHero(c.gameObject) || !platform || platform->type != PlatformMutil::TypeMove::down) return;
  if (c.rigidbody) c.rigidbody->SetGravityScale(kHeroGravityOnDown);
  objects::RiderEnter(c.gameObject, *this);
}

void PlatformMultiple::OnCollisionExit2D(const Collision2D& c) {
  if (!objects::IsHero(c.gameObject)) return;
  // There is no column type check here, so RiderExit's result decides whether the hero's gravity
  // goes back to 3.
  if (objects::RiderExit(c.gameObject, *this) && c.rigidbody) c.rigidbody->SetGravityScale(kHeroGravityOff);
}

void PlatformMultiple::MoveDown() {
  if (transform().localPosition().y <= isRound * 3)
    transform().SetLocalPosition(vStart);
  else if (rig2D)
    rig2D->SetVelocity({forward.x * speed, forward.y * speed});
}

void PlatformMultiple::MoveUp() {
  if (transform().localPosition().y >= isRound * 5)
    transform().SetLocalPosition(vStart);
  else if (rig2D)
    rig2D->SetVelocity({forward.x * speed, forward.y * speed});
}

}  // namespace tavlo
