#pragma once
// Tweens: values moved over time in the tween phase, in scaled time unless made unscaled.
// Linear unless an ease is set. A tween never writes to a destroyed target: it just ends
// (without its on-complete). A zero duration puts the end value at once and completes on the
// next tween step.
//
//   Tween::MoveX(go, 12.f, 1.f).OnComplete([] { ... });
//   Tween::MoveY(go, -1.f, 0.9f, TweenSpace::Local, /*relative=*/true);
//   Tween::Path(go, {a, b, c}, 2.f);
//   Tween::Fade(spriteRenderer, Color{1, 1, 1, 0}, 0.5f);
//   Tween::Kill(go);
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace tavlo {

class GameObject;
class Component;
class Visual;

enum class TweenSpace { World, Local };
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InOutSine };

float ApplyEase(Ease e, float t);

// A handle to a running tween; harmless once the tween has ended.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(uint64_t id) : id_(id) {}
  TweenHandle& OnComplete(std::function<void()> fn);
  TweenHandle& SetEase(Ease e);
  TweenHandle& SetUnscaled(bool unscaled = true);
  TweenHandle& SetDelay(float seconds);
  bool IsActive() const;
  void Kill();
  uint64_t id() const { return id_; }

 private:
  uint64_t id_ = 0;
};

class Tween {
 public:
  // Moves one axis (or the position) to `to`, or by `to` when `relative`.
  static TweenHandle MoveX(GameObject* target, float to, float duration, TweenSpace space = TweenSpace::World,
                           bool relative = false);
  static TweenHandle MoveY(GameObject* target, float to, float duration, TweenSpace space = TweenSpace::World,
                           bool relative = false);
  static TweenHandle Move(GameObject* target, Vector3 to, float duration, TweenSpace space = TweenSpace::World,
                          bool relative = false);
  // Along a Catmull-Rom curve from the current position through `points`, at an even speed
  // (10 samples per segment). Repeated points are fine.
  static TweenHandle Path(GameObject* target, std::vector<Vector3> points, float duration,
                          TweenSpace space = TweenSpace::World);
  // The colour of a sprite, UI graphic or skeleton; a new fade on the same target replaces the old.
  static TweenHandle Fade(Component* visual, Color to, float duration);
  // Any value, through a setter, while `owner` lives.
  static TweenHandle Value(GameObject* owner, float from, float to, float duration, std::function<void(float)> set);

  // Ends every tween on this object (and on its components). With `complete` they jump to
  // their end and call their on-complete. Returns how many ended.
  static int Kill(GameObject* target, bool complete = false);
  static bool IsTweening(GameObject* target);
  static int ActiveCount();

  // The tween phase: advances all tweens by the frame's time.
  static void Step();
  static void KillAll();
};

// Catmull-Rom point on the segment p1..p2 (t in 0..1), with p0 and p3 as neighbours.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t);

}  // namespace tavlo
