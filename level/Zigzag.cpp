#include "level/Zigzag.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/Collision2D.h"
#include "level/LevelObjects.h"

namespace tavlo {

void Zigzag::Start() {
  isLeft = objects::Setting(this, "isLeft", isLeft);
  curPos = transform().position();
  const float s = isLeft ? 1.f : -1.f;
  lstPosLeft = {curPos, curPos + Vector3{s, 1.5f, 0}, curPos + Vector3{-s, 3, 0}, curPos + Vector3{s, 4.5f, 0}};
}

void Zigzag::Update() {
  Transform* hero = objects::Hero();
  if (!hero || Mathf::Abs(transform().position().x - hero->position().x) >= 10 || lstPosLeft.empty()) return;
  indexL = std::clamp(indexL, 0, static_cast<int>(lstPosLeft.size()) - 1);
  const Vector3 target = lstPosLeft[indexL];
  const Vector3 at = Vector3::MoveTowards(transform().position(), target, speed * Time::deltaTime);
  transform().SetPosition(at);
  if (at == target) {
    if (indexL == static_cast<int>(lstPosLeft.size()) - 1) {
      indexL = 0;
      std::reverse(lstPosLeft.begin(), lstPosLeft.end());
    } else {
      ++indexL;
    }
  }
}

void Zigzag::OnCollisionEnter2D(const Collision2D& c) {
  if (objects::IsHero(c.gameObject)) objects::RiderEnter(c.gameObject, *this);
}
void Zigzag::OnCollisionExit2D(const Collision2D& c) {
  if (objects::IsHero(c.gameObject)) objects::RiderExit(c.gameObject, *this);
}

}  // namespace tavlo
