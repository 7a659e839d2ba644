#pragma once
// Frame animation driven by a controller (see AnimatorController.h): parameters set by name,
// transitions between states, frames shown on the object's sprite or UI image, events that call
// the object's operations by name. Runs in the animator phase with scaled time (frozen at time
// scale 0) unless `useUnscaledTime`.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace tavlo {

class Animator : public ComponentOf<Animator> {
 public:
  Animator();
  explicit Animator(const std::string& controllerName);
  Animator(const Animator& o);
  ~Animator() override;

  float speed = 1;
  bool useUnscaledTime = false;

  void SetController(const std::string& controllerName);
  void SetController(std::shared_ptr<const AnimatorController> c);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

  // Unknown names and names of another type are silently ignored.
  void SetBool(const std::string& name, bool value);
  void SetFloat(const std::string& name, float value);
  void SetInteger(const std::string& name, int value);
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool GetBool(const std::string& name) const;
  float GetFloat(const std::string& name) const;
  int GetInteger(const std::string& name) const;
  bool HasParameter(const std::string& name) const;

  // Jumps to a state. With normalizedTime < 0 a state that is already playing goes on undisturbed;
  // otherwise it (re)starts there. An unknown state logs an error and changes nothing.
  void Play(const std::string& state, float normalizedTime = -1);
  const std::string& currentStateName() const;
  bool IsInState(const std::string& state) const { return currentStateName() == state; }
  // Time in the current state over its length (goes past 1 on loops).
  float normalizedTime() const;

  void Awake() override;
  // One animator step: time, events, transitions, the shown frame. The animator phase calls it.
  void Advance(float dt);

 private:
  void EnsureState();
  void Enter(int state, float time);
  void Apply();
  bool ConditionsHold(const AnimTransition& t) const;
  void FireEvents(const AnimState& s, float from, float to);
  int ParamIndex(const std::string& name, AnimParamType type) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<float> values_;  // one per controller parameter
  int state_ = -1;
  float time_ = 0;            // seconds in the state
  uint64_t sequence_ = 0;
  size_t slot_ = 0;
  friend struct AnimatorRegistry;
};

}  // namespace tavlo
