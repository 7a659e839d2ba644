/*
 * Tests sprite boxes for overlap each frame and turns key presses into velocity at the physics
 * step. Update collects presses and FixedUpdate spends them, so a press survives frames without a
 * step.
 */
#include "level/Jux.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace tavlo {

namespace {
bool Bounds(const GameObject* g, Vector2& lo, Vector2& hi) {
  auto* sr = g ? g->GetComponent<SpriteRenderer>() : nullptr;
  if (!sr) return false;
  // The position is taken as the sprite's centre; without a sprite `lo` and `hi` stay untouched.
  const Vector3 p = g->transform().position();
  const Vector2 half = sr->size() * 0.5f;
  lo = {p.x - half.x, p.y - half.y};
  hi = {p.x + half.x, p.y + half.y};
  return true;
}
}  // namespace

void Jux::Start() {
  Bounds(g1.get(), g1BoundMin, g1BoundMax);
  rig = GetComponent<Rigidbody2D>();
}

void Jux::Update() {
  leftDown = leftDown || Input::GetKeyDown(KeyCode::LeftArrow);
  rightDown = rightDown || Input::GetKeyDown(KeyCode::RightArrow);
  spaceDown = spaceDown || Input::GetKeyDown(KeyCode::Space);
  Vector2 lo, hi;
  // Boxes that only share an edge count as overlapping.
  overlapping = Bounds(gameObject(), lo, hi) && lo.x <= g1BoundMax.x && hi.x >= g1BoundMin.x && lo.y <= g1BoundMax.y &&
                hi.y >= g1BoundMin.y;
}

void Jux::FixedUpdate() {
  const Vector3 p = transform().position();
  // The 2 x 2 box straight below (its result is not used).
  Physics2D::OverlapBox({p.x, p.y - 1}, {2, 2}, 0);
  if (!rig) return;
  const Vector2 v = rig->velocity();
  if (leftDown) rig->SetVelocity({-kRunSpeed, v.y});
  // Right is applied after left, so it wins when both were pressed.
  if (rightDown) rig->SetVelocity({kRunSpeed, v.y});
  // The velocity is read again here so that a hop keeps a run speed set just above.
  if (spaceDown) rig->SetVelocity({rig->velocity().x, kHop});
  leftDown = rightDown = spaceDown = false;
}

}  // namespace tavlo
