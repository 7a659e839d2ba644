/*
 * Takes the angle straight from the clock; a full swing lasts about 4.2 seconds.
 */
#include "level/Ball.h"

#include <cmath>

#include "engine/core/Time.h"

namespace tavlo {

void Ball::Update() {
  angle = std::sin(static_cast<float>(Time::time) * 1.5f) * 80.f;
  transform().SetEulerZ(angle);
}

}  // namespace tavlo
