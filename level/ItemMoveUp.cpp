/*
 * Raises the parent item to `vDes`, then swings it between that height and a point 0.2 higher.
 * OnEnable sets both phases from the item's position at that moment, and Update runs one phase at
 * a time.
 */
#include "level/ItemMoveUp.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace tavlo {

Transform* ItemMoveUp::Item() const {
  Transform* p = transform().parent();
  return p ? p : &transform();
}

void ItemMoveUp::OnEnable() {
  anim = GetComponent<Animator>();
  lstPosLeft.clear();
  vDes = Item()->position() + Vector3{0, kRise, 0};
  isMoveUp = true;
  lstPosLeft = {vDes + Vector3{0, kBob, 0}, vDes};
}

void ItemMoveUp::Update() {
  Transform* item = Item();
  // Targets are compared with the value written, not read back through the parent chain.
  if (isMoveUp) {
    const Vector3 p = Vector3::MoveTowards(item->position(), vDes, kRiseSpeed * Time::deltaTime);
    item->SetPosition(p);
    if (p == vDes) isMoveUp = false;
    return;
  }
  if (lstPosLeft.empty()) return;
  indexL = std::clamp(indexL, 0, static_cast<int>(lstPosLeft.size()) - 1);
  const Vector3 target = lstPosLeft[indexL];
  const Vector3 p = Vector3::MoveTowards(item->position(), target, kBobSpeed * Time::deltaTime);
  item->SetPosition(p);
  // MoveTowards returns the target itself once it is in reach, so equality ends a leg. Reversing
  // makes the point just reached the first target again, which costs one resting frame at each
  // turn.
  if (p == target) {
    if (indexL == static_cast<int>(lstPosLeft.size()) - 1) {
      indexL = 0;
      std::reverse(lstPosLeft.begin(), lstPosLeft.end());
    } else {
      ++indexL;
    }
  }
}

}  // namespace tavlo
