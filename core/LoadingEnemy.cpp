/*
 * Moves the object towards the current entry of lstPosLeft each frame; on arrival it either flips
 * and takes the next entry or reverses the list.
 */
#include "core/LoadingEnemy.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace tavlo {

void LoadingEnemy::Start() {
  vCurrentPos = transform().localPosition();
  lstPosLeft = {vCurrentPos, Vector3(posX, vCurrentPos.y, transform().position().z)};
}

void LoadingEnemy::Update() {
  if (lstPosLeft.empty()) return;
  indexL = std::clamp(indexL, 0, static_cast<int>(lstPosLeft.size()) - 1);
  Vector3 target = lstPosLeft[indexL];
  Vector3 pos = Vector3::MoveTowards(transform().localPosition(), target, kSpeed * Time::deltaTime);
  transform().SetLocalPosition(pos);
  if (pos != target) return;
  if (indexL < static_cast<int>(lstPosLeft.size()) - 1) {
    Vector3 s = transform().localScale();
    transform().SetLocalScale({-s.x, s.y, s.z});
    ++indexL;
  } else {
    // After the reversal entry 0 is the spot just reached, so the next update arrives at once,
    // flips and heads back.
    indexL = 0;
    std::reverse(lstPosLeft.begin(), lstPosLeft.end());
  }
}

}  // namespace tavlo
