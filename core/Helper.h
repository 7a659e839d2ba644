#pragma once
// Delayed actions on routines, and two small helpers.
//   StartCoroutine(Helper::StartAction([this] { gameObject()->SetActive(false); }, 0.5f));
// The action runs after the wait, never inside the call that starts it, and not at all when the
// object the routine was started on is switched off or destroyed first.
#include <functional>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"

namespace tavlo {

class Transform;

class Helper {
 public:
  // Waits `seconds` of scaled game time (frozen at time scale 0), then runs `action` once.
  static Coroutine StartAction(std::function<void()> action, float seconds);
  // Waits until `condition` is true (checked once a frame), then runs `action` once.
  static Coroutine StartAction(std::function<void()> action, std::function<bool()> condition);
  // Turns the object about z toward the direction (its up axis leading), by the fraction frame time x speed.
  static void LookAtToDirection(Transform& transform, Vector2 direction, float speed);
};

struct IListExtensions {
  static void Shuffle(std::vector<int>& list);
};

}  // namespace tavlo
