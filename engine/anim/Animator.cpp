/*
 * Plays the states of a shared controller on game objects. One engine system steps the registered
 * animators in creation order; a step moves the state's time on, sends the events it passed, takes
 * at most one transition and leaves the resulting frame and curve values on the object. Parameter
 * values sit in values_, index for index with the controller's parameters, so setting a controller
 * resets them. A state_ of -1 means no state has been entered, and EnsureState then enters the
 * default one.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Visual.h"

namespace tavlo {

struct AnimatorRegistry {
  std::vector<Animator*> list;
  uint64_t nextSequence = 1;
  bool installed = false;

  static AnimatorRegistry& Get() {
    // Allocated once and never deleted, so an animator destroyed during program exit can still
    // unregister.
    static AnimatorRegistry* r = new AnimatorRegistry();
    return *r;
  }
  void Add(Animator* a) {
    a->sequence_ = nextSequence++;
    a->slot_ = list.size();
    list.push_back(a);
    if (!installed) {
      installed = true;
      Engine::Get().AddSystem(FramePhase::Animators, "animators", [] { Get().Step(); });
    }
  }
  void Remove(Animator* a) {
    if (a->slot_ < list.size() && list[a->slot_] == a) {
      // Keep creation order: animators step in the order they were made.
      list.erase(list.begin() + static_cast<ptrdiff_t>(a->slot_));
      // Each slot_ must equal the animator's index in the list, so those behind the gap move down
      // by one.
      for (size_t i = a->slot_; i < list.size(); ++i) list[i]->slot_ = i;
    }
  }
  void Step() {
    // Event handlers may create or destroy animators during the step, which changes list. The loop
    // therefore runs over a copy of Refs: one that has gone is skipped, and a new one waits for
    // the next step.
    std::vector<Ref<Animator>> now;
    now.reserve(list.size());
    for (Animator* a : list)
      if (a->gameObject() && !a->gameObject()->isTemplate()) now.emplace_back(a);
    for (auto& r : now) {
      Animator* a = r.get();
      if (!a || !a->isActiveAndEnabled()) continue;
      a->Advance(a->useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
    }
  }
};

Animator::Animator() { AnimatorRegistry::Get().Add(this); }

Animator::Animator(const std::string& controllerName) : Animator() { SetController(controllerName); }

// Shares the controller and copies the parameter values. slot_ is left out because it is the
// original's own place in the registry; Add gives the copy its own.
Animator::Animator(const Animator& o)
    : ComponentOf<Animator>(o), speed(o.speed), useUnscaledTime(o.useUnscaledTime), controller_(o.controller_),
      values_(o.values_) {
  AnimatorRegistry::Get().Add(this);  // a copy starts in the default state
}

Animator::~Animator() { AnimatorRegistry::Get().Remove(this); }

void Animator::SetController(const std::string& name) { SetController(AnimatorController::Load(name)); }

// Values are refilled from the declared defaults before any state is entered. Without an object
// the default state waits for Awake; a null controller leaves the animator idle.
void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
  controller_ = std::move(c);
  values_.clear();
  state_ = -1;
  if (!controller_) return;
  for (auto& p : controller_->parameters) values_.push_back(p.defaultValue);
  if (gameObject()) EnsureState();
}

void Animator::Awake() { EnsureState(); }

void Animator::EnsureState() {
  if (state_ < 0 && controller_ && !controller_->states.empty()) Enter(controller_->defaultState, 0);
}

// The result indexes values_ as well as the parameters. A name declared with another type gives
// -1, which the setters ignore and the getters read as 0 or false.
int Animator::ParamIndex(const std::string& name, AnimParamType type) const {
  if (!controller_) return -1;
  const auto& ps = controller_->parameters;
  for (size_t i = 0; i < ps.size(); ++i)
    if (ps[i].name == name) return ps[i].type == type ? static_cast<int>(i) : -1;
  return -1;
}

void Animator::SetBool(const std::string& n, bool v) {
  if (int i = ParamIndex(n, AnimParamType::Bool); i >= 0) values_[i] = v ? 1.f : 0.f;
}
void Animator::SetFloat(const std::string& n, float v) {
  if (int i = ParamIndex(n, AnimParamType::Float); i >= 0) values_[i] = v;
}
void Animator::SetInteger(const std::string& n, int v) {
  if (int i = ParamIndex(n, AnimParamType::Int); i >= 0) values_[i] = static_cast<float>(v);
}
// The trigger stays set until a transition uses it or ResetTrigger clears it, so it can be set
// before the state that waits for it is reached.
void Animator::SetTrigger(const std::string& n) {
  if (int i = ParamIndex(n, AnimParamType::Trigger); i >= 0) values_[i] = 1.f;
}
void Animator::ResetTrigger(const std::string& n) {
  if (int i = ParamIndex(n, AnimParamType::Trigger); i >= 0) values_[i] = 0.f;
}
bool Animator::GetBool(const std::string& n) const {
  int i = ParamIndex(n, AnimParamType::Bool);
  return i >= 0 && values_[i] != 0.f;
}
float Animator::GetFloat(const std::string& n) const {
  int i = ParamIndex(n, AnimParamType::Float);
  return i >= 0 ? values_[i] : 0.f;
}
int Animator::GetInteger(const std::string& n) const {
  int i = ParamIndex(n, AnimParamType::Int);
  return i >= 0 ? static_cast<int>(values_[i]) : 0;
}
bool Animator::HasParameter(const std::string& n) const {
  if (!controller_) return false;
  for (auto& p : controller_->parameters)
    if (p.name == n) return true;
  return false;
}

void Animator::Play(const std::string& state, float normalizedTime) {
  if (!controller_) return;
  const int s = controller_->StateIndex(state);
  if (s < 0) {
    Log::Error("animator on '" + (gameObject() ? gameObject()->name : std::string("?")) + "': no state '" + state + "'");
    return;
  }
  if (s == state_ && normalizedTime < 0) return;
  // Turns the fraction into seconds: 0.5 in a state of length 2 starts at 1 s. The default of -1
  // is raised to 0 when the state is a different one.
  Enter(s, std::max(0.f, normalizedTime) * controller_->states[s].length);
}

const std::string& Animator::currentStateName() const {
  static const std::string none;
  return (controller_ && state_ >= 0) ? controller_->states[state_].name : none;
}

float Animator::normalizedTime() const {
  if (!controller_ || state_ < 0) return 0;
  const float len = controller_->states[state_].length;
  // A state without length reads as finished, so an exit time up to 1 is met at once.
  return len > 0 ? time_ / len : 1.f;
}

// Applies the pose at once, so a state entered by Play or a transition shows without waiting for
// the next step.
void Animator::Enter(int state, float time) {
  state_ = state;
  time_ = time;
  Apply();
}

// All conditions must hold, and an empty list holds, which lets a transition run on its exit time
// alone.
bool Animator::ConditionsHold(const AnimTransition& t) const {
  for (const auto& c : t.conditions) {
    int i = -1;
    for (size_t k = 0; k < controller_->parameters.size(); ++k)
      if (controller_->parameters[k].name == c.parameter) i = static_cast<int>(k);
    if (i < 0) return false;
    const float v = values_[i];
    bool ok = false;
    switch (c.op) {
      case AnimCondition::Op::True: ok = v != 0.f; break;
      case AnimCondition::Op::False: ok = v == 0.f; break;
      case AnimCondition::Op::Greater: ok = v > c.value; break;
      case AnimCondition::Op::Less: ok = v < c.value; break;
      // Integers are stored as floats, so equality compares the rounded values.
      case AnimCondition::Op::Equal: ok = std::lround(v) == std::lround(c.value); break;
      case AnimCondition::Op::NotEqual: ok = std::lround(v) != std::lround(c.value); break;
      case AnimCondition::Op::Trigger: ok = v != 0.f; break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::FireEvents(const AnimState& s, float from, float to) {
  if (s.events.empty() || to <= from) return;
  const float len = s.length;
  Ref<Animator> self(this);
  for (const auto& [at, op] : s.events) {
    int fires = 0;
    // With length 1 and an event at 0.25, a step from 0.9 to 2.3 gives floor(2.05) - floor(0.65) =
    // 2 sends.
    if (s.loop && len > 0) {
      // Every loop passes the event once: count the crossings of at + k * len in (from, to].
      fires = static_cast<int>(std::floor((to - at) / len)) - static_cast<int>(std::floor((from - at) / len));
    } else {
      // The range leaves out its start, so an event at 0 needs its own test to fire on the first
      // step.
      fires = (from < at && at <= to) || (from == 0 && at == 0) ? 1 : 0;
    }
    for (int k = 0; k < fires; ++k) {
      // The previous message may have destroyed this animator or its object, so both are checked
      // before each send.
      if (!self || !gameObject()) return;
      gameObject()->SendMessage(op);
    }
  }
}

void Animator::Advance(float dt) {
  if (!controller_) return;
  EnsureState();
  if (state_ < 0) return;
  const int before = state_;
  const AnimState& s = controller_->states[state_];
  const float step = dt * speed * s.speed;
  // With no time passing, events are skipped but transitions are still tested, so a parameter
  // change works at time scale 0.
  if (step > 0) {
    const float from = time_;
    time_ += step;
    // Stops at the end of the state, but never moves back: after Play at 1.5 in a state of length
    // 1, the time stays 1.5.
    if (!s.loop) time_ = std::min(time_, std::max(s.length, from));
    FireEvents(s, from, time_);
    if (!gameObject() || state_ != before) return;  // an event changed things
  }
  // One transition a step; any-state transitions are checked first.
  const float nt = normalizedTime();
  auto tryFire = [&](const AnimTransition& t) {
    // Without this, an any-state transition would restart its target on each step while its
    // condition holds.
    if (t.from == -1 && t.to == state_ && !t.toSelf) return false;
    if (t.exitTime >= 0 && nt < t.exitTime) return false;
    if (!ConditionsHold(t)) return false;
    // Triggers are cleared only after the whole transition has passed, so a failed attempt leaves
    // them set for another.
    for (const auto& c : t.conditions)
      if (c.op == AnimCondition::Op::Trigger) ResetTrigger(c.parameter);
    Enter(t.to, 0);
    return true;
  };
  for (const auto& t : controller_->transitions)
    if (t.from == -1 && tryFire(t)) return;
  for (const auto& t : controller_->transitions)
    if (t.from == state_ && tryFire(t)) return;
  Apply();
}

void Animator::Apply() {
  GameObject* go = gameObject();
  if (!go || !controller_ || state_ < 0) return;
  const AnimState& s = controller_->states[state_];
  Visual* visual = nullptr;
  for (auto& c : go->components())
    if ((visual = dynamic_cast<Visual*>(c.get()))) break;
  if (!s.frames.empty() && visual) {
    const size_t n = s.frames.size();
    size_t i = 0;
    if (s.length > 0) {
      const float k = time_ / s.length;
      // With 4 frames, a loop at 2.6 lengths shows frame floor(0.6 * 4) = 2. A finished one-shot
      // state gives 4, which the clamp below turns into the last frame, 3.
      i = s.loop ? static_cast<size_t>(std::floor((k - std::floor(k)) * n)) : static_cast<size_t>(k * n);
    }
    visual->SetSpriteFrame(s.frames[std::min(i, n - 1)]);
  }
  for (const auto& curve : s.curves) {
    const float v = curve.Evaluate(s.loop && s.length > 0 ? std::fmod(time_, s.length) : time_);
    Transform& t = go->transform();
    // Scale and position are read again for each curve, so a scaleY curve keeps what a scaleX
    // curve has just set.
    Vector3 scale = t.localScale();
    Vector3 pos = t.localPosition();
    if (curve.property == "alpha" && visual) {
      Color c = visual->GetColor();
      c.a = v;
      visual->SetColor(c);
    } else if (curve.property == "scale") {
      // The sign of x is carried over, so a mirrored object keeps facing the same way: 1.5 on an x
      // scale of -1 gives -1.5.
      t.SetLocalScale({scale.x < 0 ? -v : v, v, scale.z});
    } else if (curve.property == "scaleX") {
      t.SetLocalScale({scale.x < 0 ? -v : v, scale.y, scale.z});
    } else if (curve.property == "scaleY") {
      t.SetLocalScale({scale.x, v, scale.z});
    } else if (curve.property == "x") {
      t.SetLocalPosition({v, pos.y, pos.z});
    } else if (curve.property == "y") {
      t.SetLocalPosition({pos.x, v, pos.z});
    }
  }
}

}  // namespace tavlo
