/*
 * Holds back an item's colliders: enabling records its position and a point 0.5 above, and
 * starting launches a coroutine that waits before switching the colliders on.
 */
#include "level/Diamond.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"

namespace tavlo {

void Diamond::OnEnable() {
  vCur = transform().position();
  vDes = {vCur.x, vCur.y + 0.5f, 0};
}

void Diamond::Start() { StartCoroutine(EnableColliders()); }

Coroutine Diamond::EnableColliders() {
  co_await WaitForSeconds(kArmDelay);
  auto* circle = GetComponent<CircleCollider2D>();
  // For these names the circle becomes a trigger and the first child's box is left as it was.
  if (gameObject()->name.find("Mush") != std::string::npos) {
    if (circle) {
      circle->SetEnabled(true);
      circle->SetIsTrigger(true);
    }
    co_return;
  }
  if (circle) circle->SetEnabled(true);
  if (Transform* first = transform().GetChild(0))
    if (auto* box = first->gameObject()->GetComponent<BoxCollider2D>()) box->SetEnabled(true);
}

}  // namespace tavlo
