/*
 * Moves the box from Update with two flags and a timer: isDes1 takes it out, isDes2 brings it
 * back, time2Change counts the rest. At the default 2 units and speed 2, each way takes 1 s.
 */
#include "level/Box.h"

#include "engine/core/Time.h"
#include "level/LevelObjects.h"

namespace tavlo {

void Box::Start() {
  distance = objects::Setting(this, "distance", distance);
  speed = objects::Setting(this, "speed", speed);
  vCurPos = transform().position();
  vDesPos = vCurPos + Vector3{0, distance, 0};
}

void Box::Update() {
  const Vector3 target = dir == Direction::UP ? vCurPos + Vector3{0, distance, 0} : vCurPos - Vector3{0, distance, 0};
  const float step = speed * Time::deltaTime;
  if (transform().position() == vCurPos) {
    time2Change += Time::deltaTime;
    if (time2Change >= kRest) {
      isDes1 = true;
      isDes2 = false;
      time2Change = 0;
    }
  }
  // Both flags start true, so during the first 2 s this step out is undone by the step back below.
  if (isDes1) transform().SetPosition(Vector3::MoveTowards(transform().position(), target, step));
  if (transform().position() == target) {
    isDes1 = false;
    isDes2 = true;
  }
  if (isDes2) transform().SetPosition(Vector3::MoveTowards(transform().position(), vCurPos, step));
}

}  // namespace tavlo
