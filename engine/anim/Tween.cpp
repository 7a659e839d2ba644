/*
 * Moves transforms, colours and plain floats over time from one shared list of tween records. The
 * factory calls fix the start and end values at once and pass the record to Add, which numbers it
 * and returns a handle holding just that number. Step, hooked into the engine's tween phase by the
 * first Add, turns elapsed time into eased progress and writes it through ApplyAt. Kills and
 * completions only mark a record dead, so the list keeps its order until Step erases the dead ones
 * at its end. KillAll, run in the reset phase, empties the list directly.
 */
#include "engine/anim/Tween.h"

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Visual.h"

namespace tavlo {
namespace {

enum class Kind { MoveX, MoveY, Move, Path, Fade, Value };

// Which fields matter depends on `kind`: moves use from/to, a path uses samples, a fade uses
// component and colours, a value uses setter.
struct TweenData {
  uint64_t id = 0;
  Kind kind = Kind::Move;
  Ref<GameObject> object;
  Ref<Component> component;  // fades: the component whose colour changes
  TweenSpace space = TweenSpace::World;
  float duration = 0, elapsed = 0, delay = 0;
  Ease ease = Ease::Linear;
  bool unscaled = false;
  bool dead = false;
  Vector3 from, to;
  Color colorFrom, colorTo;
  float valueFrom = 0, valueTo = 0;
  std::function<void(float)> setter;
  std::vector<Vector3> samples;  // path, evenly spaced by distance
  std::function<void()> onComplete;
};

struct State {
  // Held by pointer, so a record keeps its address when a callback adds tweens and the vector
  // grows.
  std::vector<std::unique_ptr<TweenData>> tweens;
  uint64_t nextId = 1;
  bool installed = false;
};

State& S() {
  static State* s = new State();
  return *s;
}

// Dead records count as gone, so a handle stops working as soon as its tween ends, not when Step
// erases it. Ids start at 1, so a default handle (id 0) matches nothing.
TweenData* Find(uint64_t id) {
  for (auto& t : S().tweens)
    if (t->id == id && !t->dead) return t.get();
  return nullptr;
}

Vector3 Read(GameObject* go, TweenSpace space) {
  return space == TweenSpace::World ? go->transform().position() : go->transform().localPosition();
}

void Write(GameObject* go, TweenSpace space, Vector3 p) {
  if (space == TweenSpace::World) go->transform().SetPosition(p);
  else go->transform().SetLocalPosition(p);
}

// Gives null for a component without a colour. The cast is made at run time because Visual is a
// separate base, as in SkeletonAnimation.
Visual* VisualOf(Component* c) { return c ? dynamic_cast<Visual*>(c) : nullptr; }

bool TargetAlive(const TweenData& t) {
  GameObject* go = t.object.get();
  if (!go || go->isDestroyed()) return false;
  // A component can go while its object lives on, so a fade checks both.
  if (t.kind == Kind::Fade && !t.component) return false;
  return true;
}

// Puts the value for eased progress k (0..1).
void ApplyAt(TweenData& t, float k) {
  GameObject* go = t.object.get();
  switch (t.kind) {
    case Kind::MoveX: {
      // The position is read afresh and only x replaced, so a MoveX and a MoveY can run on one
      // object together. Move writes all three axes.
      Vector3 p = Read(go, t.space);
      p.x = t.from.x + (t.to.x - t.from.x) * k;
      Write(go, t.space, p);
      break;
    }
    case Kind::MoveY: {
      Vector3 p = Read(go, t.space);
      p.y = t.from.y + (t.to.y - t.from.y) * k;
      Write(go, t.space, p);
      break;
    }
    case Kind::Move: Write(go, t.space, t.from + (t.to - t.from) * k); break;
    case Kind::Path: {
      // SamplePath returns a single point when the path has no length, which leaves nothing to
      // interpolate.
      if (t.samples.size() < 2) {
        if (!t.samples.empty()) Write(go, t.space, t.samples.back());
        break;
      }
      const float f = k * (t.samples.size() - 1);
      // With 21 samples, k = 0.33 gives f = 6.6: sample 6 blended 0.6 towards sample 7. The cap
      // matters at k = 1, where f = 20 would need a sample 21; i = 19 with blend 1 lands on the
      // last one.
      const size_t i = std::min(static_cast<size_t>(f), t.samples.size() - 2);
      Vector3 p = Vector3::Lerp(t.samples[i], t.samples[i + 1], f - i);
      // Depth is not animated here: z stays as the object has it now, whatever z the path points
      // carry.
      p.z = Read(go, t.space).z;
      Write(go, t.space, p);
      break;
    }
    case Kind::Fade:
      if (Visual* v = VisualOf(t.component.get())) v->SetColor(Color::Lerp(t.colorFrom, t.colorTo, k));
      break;
    case Kind::Value:
      if (t.setter) t.setter(t.valueFrom + (t.valueTo - t.valueFrom) * k);
      break;
  }
}

TweenHandle Add(std::unique_ptr<TweenData> t) {
  if (!S().installed) {
    S().installed = true;
    Engine::Get().AddSystem(FramePhase::Tweens, "tweens", [] { Tween::Step(); });
    Engine::Get().AddSystem(FramePhase::Reset, "tweens-reset", [] { Tween::KillAll(); });
  }
  t->id = S().nextId++;
  // NaN, infinite and negative durations all become 0.
  t->duration = std::isfinite(t->duration) ? std::max(0.f, t->duration) : 0.f;
  // The record is still listed, so the caller can attach an on-complete to the returned handle
  // before the next Step fires it. A delay set afterwards postpones only that completion, not the
  // value.
  if (t->duration == 0) ApplyAt(*t, 1.f);  // the end value at once
  const uint64_t id = t->id;
  S().tweens.push_back(std::move(t));
  return TweenHandle(id);
}

std::unique_ptr<TweenData> Begin(Kind kind, GameObject* target, float duration, TweenSpace space) {
  auto t = std::make_unique<TweenData>();
  t->kind = kind;
  t->object = target;
  t->duration = duration;
  t->space = space;
  return t;
}

// Arc-length resampling of the Catmull-Rom curve so the speed along it is even.
std::vector<Vector3> SamplePath(const std::vector<Vector3>& pts) {
  std::vector<Vector3> raw;
  const size_t n = pts.size();
  if (n == 0) return raw;
  raw.push_back(pts[0]);
  for (size_t i = 0; i + 1 < n; ++i) {
    // The ends have no outer neighbour, so the end point itself is repeated: for three points, the
    // first segment uses points 0, 0, 1, 2 and the second 0, 1, 2, 2.
    const Vector3 p0 = pts[i == 0 ? 0 : i - 1], p1 = pts[i], p2 = pts[i + 1], p3 = pts[std::min(i + 2, n - 1)];
    for (int s = 1; s <= 10; ++s) raw.push_back(CatmullRom(p0, p1, p2, p3, s / 10.f));
  }
  // dist[i] is the length travelled from the start to raw[i].
  std::vector<float> dist(raw.size(), 0.f);
  for (size_t i = 1; i < raw.size(); ++i) dist[i] = dist[i - 1] + Vector3::Distance(raw[i - 1], raw[i]);
  const float total = dist.back();
  // Covers a single point and points that all coincide. Past this there are at least 11 raw
  // points, so count - 1 below is not zero.
  if (total <= 1e-6f) return {raw.back()};
  const size_t count = raw.size();
  std::vector<Vector3> even;
  even.reserve(count);
  // `want` only grows, so j moves forward and never restarts. It stops at the last but one point,
  // keeping j + 1 in range.
  size_t j = 0;
  for (size_t k = 0; k < count; ++k) {
    const float want = total * k / (count - 1);
    while (j + 1 < raw.size() - 1 && dist[j + 1] < want) ++j;
    const float seg = dist[j + 1] - dist[j];
    // If want is 3 and the neighbours lie at 2.5 and 3.5, f is 0.5. Repeated points make a segment
    // of no length, where the division must be skipped.
    const float f = seg > 1e-9f ? (want - dist[j]) / seg : 0.f;
    even.push_back(Vector3::Lerp(raw[j], raw[j + 1], f));
  }
  return even;
}

}  // namespace

float ApplyEase(Ease e, float t) {
  t = std::clamp(t, 0.f, 1.f);
  switch (e) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    // The two halves meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InOutSine: return -(std::cos(Mathf::PI * t) - 1) / 2;
  }
  return t;
}

// Passes exactly through p1 at t = 0 and p2 at t = 1, so neighbouring segments join. That is why
// SamplePath starts each segment at s = 1.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return (p1 * 2.f + (p2 - p0) * t + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * t2 + (p1 * 3.f - p0 - p2 * 3.f + p3) * t3) *
         0.5f;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
  if (TweenData* t = Find(id_)) t->onComplete = std::move(fn);
  return *this;
}
TweenHandle& TweenHandle::SetEase(Ease e) {
  if (TweenData* t = Find(id_)) t->ease = e;
  return *this;
}
TweenHandle& TweenHandle::SetUnscaled(bool u) {
  if (TweenData* t = Find(id_)) t->unscaled = u;
  return *this;
}
TweenHandle& TweenHandle::SetDelay(float s) {
  if (TweenData* t = Find(id_)) t->delay = std::max(0.f, s);
  return *this;
}
bool TweenHandle::IsActive() const { return Find(id_) != nullptr; }
// The target keeps the value it has reached, and the on-complete is not called.
void TweenHandle::Kill() {
  if (TweenData* t = Find(id_)) t->dead = true;
}

TweenHandle Tween::MoveX(GameObject* target, float to, float duration, TweenSpace space, bool relative) {
  if (!target) return {};
  auto t = Begin(Kind::MoveX, target, duration, space);
  t->from = Read(target, space);
  // Fixed at the call, even if a delay follows. From x = 3 with `to` = 2, the end is 5 when
  // relative and 2 otherwise.
  t->to = t->from;
  t->to.x = relative ? t->from.x + to : to;
  return Add(std::move(t));
}

TweenHandle Tween::MoveY(GameObject* target, float to, float duration, TweenSpace space, bool relative) {
  if (!target) return {};
  auto t = Begin(Kind::MoveY, target, duration, space);
  t->from = Read(target, space);
  t->to = t->from;
  t->to.y = relative ? t->from.y + to : to;
  return Add(std::move(t));
}

TweenHandle Tween::Move(GameObject* target, Vector3 to, float duration, TweenSpace space, bool relative) {
  if (!target) return {};
  auto t = Begin(Kind::Move, target, duration, space);
  t->from = Read(target, space);
  t->to = relative ? t->from + to : to;
  return Add(std::move(t));
}

TweenHandle Tween::Path(GameObject* target, std::vector<Vector3> points, float duration, TweenSpace space) {
  if (!target) return {};
  auto t = Begin(Kind::Path, target, duration, space);
  // The current position becomes the first point, so one given point is enough for a path.
  points.insert(points.begin(), Read(target, space));
  t->samples = SamplePath(points);
  return Add(std::move(t));
}

TweenHandle Tween::Fade(Component* visual, Color to, float duration) {
  Visual* v = VisualOf(visual);
  if (!v || !visual->gameObject()) {
    if (visual) Log::Error("Tween::Fade: the component has no colour to fade");
    return {};
  }
  // Two live fades would overwrite each other's colour every step. The old one ends without its
  // on-complete, and the new one starts from the colour reached so far.
  for (auto& old : S().tweens)
    if (old->kind == Kind::Fade && old->component.get() == visual) old->dead = true;
  auto t = Begin(Kind::Fade, visual->gameObject(), duration, TweenSpace::World);
  t->component = visual;
  t->colorFrom = v->GetColor();
  t->colorTo = to;
  return Add(std::move(t));
}

TweenHandle Tween::Value(GameObject* owner, float from, float to, float duration, std::function<void(float)> set) {
  if (!owner) return {};
  auto t = Begin(Kind::Value, owner, duration, TweenSpace::World);
  t->valueFrom = from;
  t->valueTo = to;
  t->setter = std::move(set);
  return Add(std::move(t));
}

int Tween::Kill(GameObject* target, bool complete) {
  if (!target) return 0;
  int n = 0;
  // On-completes run after the loop, since one that adds a tween would grow the list being walked.
  // By then the killed tweens are dead, so a tween started in a callback is not caught by this
  // kill.
  std::vector<std::function<void()>> callbacks;
  for (auto& t : S().tweens) {
    if (t->dead || t->object.get() != target) continue;
    t->dead = true;
    ++n;
    if (complete && TargetAlive(*t)) {
      ApplyAt(*t, 1.f);
      if (t->onComplete) callbacks.push_back(t->onComplete);
    }
  }
  for (auto& cb : callbacks) cb();
  return n;
}

bool Tween::IsTweening(GameObject* target) {
  for (auto& t : S().tweens)
    if (!t->dead && t->object.get() == target) return true;
  return false;
}

int Tween::ActiveCount() {
  int n = 0;
  for (auto& t : S().tweens) n += !t->dead;
  return n;
}

void Tween::Step() {
  auto& list = S().tweens;
  // Tweens made by on-complete callbacks wait for the next step.
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    TweenData* t = list[i].get();
    if (t->dead) continue;
    if (!TargetAlive(*t)) {
      t->dead = true;  // never touch a destroyed target, and no on-complete
      continue;
    }
    float dt = t->unscaled ? Time::unscaledDeltaTime : Time::deltaTime;
    if (t->delay > 0) {
      // Time left over from the delay counts as movement: a delay of 0.1 in a frame of 0.25 leaves
      // 0.15 for elapsed.
      const float used = std::min(t->delay, dt);
      t->delay -= used;
      dt -= used;
      if (t->delay > 0) continue;
    }
    t->elapsed += dt;
    const bool done = t->elapsed >= t->duration;
    // The last step uses exactly 1, so a long frame cannot overshoot the end. Zero-duration tweens
    // already had their value put by Add.
    if (t->duration > 0) ApplyAt(*t, ApplyEase(t->ease, done ? 1.f : t->elapsed / t->duration));
    if (done) {
      t->dead = true;
      if (t->onComplete) {
        auto cb = std::move(t->onComplete);
        cb();  // may add tweens: `list` may grow, so `t` is not used after this
      }
    }
  }
  std::erase_if(list, [](const std::unique_ptr<TweenData>& t) { return t->dead; });
}

// No end values are put and no on-completes run.
void Tween::KillAll() { S().tweens.clear(); }

}  // namespace tavlo
