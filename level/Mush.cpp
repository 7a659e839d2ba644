/*
 * Lifts a mushroom out of its block, walks it along the ground and grows the hero who touches it.
 * FixedUpdate raises it until OnTriggerExit2D reports that it has left the block; that makes the
 * body dynamic and solid and lets Update walk it. A pickup hides it at its starting place, and
 * OnDisable returns the body to its state for rising.
 */
#include "level/Mush.h"

#include "core/GameController.h"
#include "core/GameData.h"
#include "core/SoundBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/FunctionItem.h"
#include "hero/TavloPlayerController.h"
#include "level/BonusBlock.h"
#include "level/LevelObjects.h"

namespace tavlo {

void Mush::Awake() { rig = GetComponent<Rigidbody2D>(); }

void Mush::Start() {
  vCurrentPos = transform().position();
  groundCheck = transform().Find("mushground");
  flip = -1;
  if (auto* sr = GetComponentInChildren<SpriteRenderer>(true)) {
    sr->sortingLayerName = "Map";
    sr->sortingOrder = -1;
  }
}

void Mush::OnEnable() {
  // Measured from the position at enabling, which is why HideMush moves it back before switching
  // it off.
  vDes = transform().position() + Vector3{0, kRise, 0};
  isBeginMove = false;
  isOutOfBlock = false;
}

void Mush::OnDisable() {
  // Kinematic and trigger together let the next rise pass through the block without gravity or
  // collisions.
  if (rig) rig->SetIsKinematic(true);
  if (auto* circle = GetComponent<CircleCollider2D>()) circle->SetIsTrigger(true);
  isBeginMove = false;
}

void Mush::FixedUpdate() {
  // Once out of the block the walk owns the position; pulling towards `vDes` any longer would
  // fight it.
  if (isBeginMove || isOutOfBlock) return;
  transform().SetPosition(Vector3::MoveTowards(transform().position(), vDes, kRiseSpeed * Time::deltaTime));
}

void Mush::OnTriggerExit2D(Collider2D* other) {
  if (!other || !other->gameObject() || !other->gameObject()->CompareTag("Block")) return;
  isOutOfBlock = true;
  if (rig) rig->SetIsKinematic(false);
  if (auto* circle = GetComponent<CircleCollider2D>()) circle->SetIsTrigger(false);
  isBeginMove = true;
}

RaycastHit2D Mush::ProbeAhead() const {
  const Vector3 p = transform().position();
  // The cast runs along -x, the same sign WalkStep gives the velocity, so it looks the way the
  // mushroom walks.
  return Physics2D::Linecast(p, {p.x - kWallProbe * x, p.y}, layerMap);
}

void Mush::Update() {
  if (!isBeginMove) return;
  hitDown = ProbeAhead();
  WalkStep(kFallGravity, hitDown);
}

// Takes the wall probe from the caller and acts on it only when there is ground below. In the air
// it just sets the fall gravity, leaving velocity and facing as they were.
void Mush::WalkStep(float fallGravity, const RaycastHit2D& wall) {
  if (!gameObject()->activeInHierarchy()) return;
  if (TavloPlayerController::IsDead(objects::HeroController())) return;
  const Vector3 p = transform().position();
  if (!Physics2D::Linecast(p, {p.x, p.y - kGroundProbe}, layerMap)) {
    if (rig) rig->SetGravityScale(fallGravity);
    return;
  }
  if (rig) rig->SetGravityScale(1);
  // A BonusBlock ahead does not turn it; any other hit mirrors the sprite and negates `x`, so the
  // velocity set below already points away from the wall.
  if (wall && !wall.collider->GetComponent<BonusBlock>()) {
    flip = -flip;
    Vector3 s = transform().localScale();
    transform().SetLocalScale({flip, s.y, s.z});
    x = -x;
  }
  if (rig) rig->SetVelocity({-x * kWalkSpeed, 0});
}

void Mush::OnCollisionEnter2D(const Collision2D& c) { Take(c.gameObject); }
void Mush::OnTriggerEnter2D(Collider2D* other) { Take(other ? other->gameObject() : nullptr); }

// Several hero colliders may touch it in one step: the first pickup switches it off, and a switched
// off mushroom is not taken again.
void Mush::Take(GameObject* other) {
  if (!other || other->name != "TavloPlayer" || !gameObject()->activeInHierarchy()) return;
  auto* hero = other->GetComponent<TavloPlayerController>();
  if (TavloPlayerController::IsDead(hero)) return;
  HideMush();
  GameData::playerHasMush = true;
  // The grow routine of the hero's size companion.
  if (TavloPlayerController* grower = hero ? hero : TavloPlayerController::Instance.get()) {
    FunctionItem* item = grower->item.get();
    if (!item) item = grower->GetComponent<FunctionItem>();
    if (item) item->SetPlayerHasMush();
  }
  // Score and sound follow even when no size companion was found.
  GameData::scores += kScore;
  SoundBase::PlayEffect(&SoundBase::acEatMush);
}

void Mush::HideMush() {
  transform().SetPosition(vCurrentPos);
  gameObject()->SetActive(false);
}

void Mush::Flip(float f, int sign) {
  flip = f * sign;
  Vector3 s = transform().localScale();
  transform().SetLocalScale({flip, s.y, s.z});
}

// Mirrors the sprite only; the walking direction comes from `x`, which stays as it is.
void Mush::MushTurnBack() { Flip(-flip, 1); }

bool Mush::isGround() {
  if (!groundCheck) return false;
  const Vector3 from = transform().position(), to = groundCheck->position();
  // Shifting 1 by the layer number gives a mask for that layer alone; "Platform" is tried only if
  // "Map" gave no hit.
  if (Physics2D::Linecast(from, to, 1 << Physics2D::NameToLayer("Map"))) return true;
  return static_cast<bool>(Physics2D::Linecast(from, to, 1 << Physics2D::NameToLayer("Platform")));
}

Coroutine Mush::StartMove() {
  co_await WaitForSeconds(0.5f);
  const RaycastHit2D wall = ProbeAhead();
  isCheckBack = static_cast<bool>(wall);
  // A single step after half a second, with a fall gravity of 2.5 in place of `kFallGravity`.
  WalkStep(2.5f, wall);
}

Coroutine Mush::Test() {
  auto* circle = GetComponent<CircleCollider2D>();
  // The collider is a trigger only during the short wait, so the upward push starts without being
  // blocked.
  if (circle) circle->SetIsTrigger(true);
  if (rig) rig->SetVelocity({0, 1.5f});
  co_await WaitForSeconds(0.001f);
  if (circle) circle->SetIsTrigger(false);
}

}  // namespace tavlo
