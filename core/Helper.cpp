/*
 * Runs a callback after a time or a condition, turns a transform toward a direction, and shuffles
 * a list in place.
 */
#include "core/Helper.h"

#include <cmath>
#include <utility>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace tavlo {

Coroutine Helper::StartAction(std::function<void()> action, float seconds) {
  co_await WaitForSeconds(seconds);
  if (action) action();
}

Coroutine Helper::StartAction(std::function<void()> action, std::function<bool()> condition) {
  co_await WaitUntil(std::move(condition));
  if (action) action();
}

void Helper::LookAtToDirection(Transform& transform, Vector2 direction, float speed) {
  float target = std::atan2(direction.y, direction.x) * 57.29578f + 90.f;
  float current = transform.eulerZ();
  // Spherical interpolation about one axis: along the shorter way round.
  float delta = std::fmod(target - current, 360.f);
  // From 350 to 10 degrees the difference is -340, which becomes a turn of 20.
  if (delta > 180.f) delta -= 360.f;
  if (delta < -180.f) delta += 360.f;
  // The clamp keeps a long frame from turning past the target.
  transform.SetEulerZ(current + delta * Mathf::Clamp01(Time::deltaTime * speed));
}

void IListExtensions::Shuffle(std::vector<int>& list) {
  for (int i = 0; i + 1 < static_cast<int>(list.size()); ++i) {
    // Starting at i lets an entry stay where it is and leaves the places already filled alone.
    int j = Random::Range(i, static_cast<int>(list.size()));
    std::swap(list[i], list[j]);
  }
}

}  // namespace tavlo
