// The routine scheduler: routines resume in the order they were started.
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace tavlo {

namespace {
// Small frame pool so that short routines cost no heap churn.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPool = false;
#else
// The AddressSanitizer build skips the pool, since a recycled block would hide a use of a dead
// frame.
constexpr bool kPool = true;
#endif
constexpr std::size_t kBucket = 64;
constexpr std::size_t kBuckets = 32;  // up to 2 KiB frames
struct FreeNode { FreeNode* next; };
FreeNode* freeLists[kBuckets] = {};

Coroutine::promise_type* PromiseOf(Coroutine::Handle h) { return &h.promise(); }
}  // namespace

void* Coroutine::promise_type::operator new(std::size_t size) {
  // Rounds up to whole buckets: 100 bytes gives (100 + 63) / 64 = 2, so a 128-byte block. Index
  // 31, up to 1984 bytes, is the last pooled one; larger frames use the heap.
  std::size_t b = (size + kBucket - 1) / kBucket;
  if (kPool && b < kBuckets && freeLists[b]) {
    FreeNode* n = freeLists[b];
    freeLists[b] = n->next;
    return n;
  }
  if (kPool && b < kBuckets) return ::operator new(b * kBucket);
  return ::operator new(size);
}

void Coroutine::promise_type::operator delete(void* p, std::size_t size) {
  // Must give the same index as operator new did for this size, or a block could be handed out for
  // a frame too large for it. Pooled blocks are kept for reuse, not given back to the heap.
  std::size_t b = (size + kBucket - 1) / kBucket;
  if (kPool && b < kBuckets) {
    auto* n = static_cast<FreeNode*>(p);
    n->next = freeLists[b];
    freeLists[b] = n;
    return;
  }
  ::operator delete(p);
}

void Coroutine::promise_type::unhandled_exception() {
  Log::Error("a routine threw an exception; stopping the game");
  std::terminate();
}

namespace detail {
void SetWait(Coroutine::Handle h, WaitState::Kind kind, double until, std::function<bool()> pred, uint64_t routine) {
  auto& w = h.promise().wait;
  w.kind = kind;
  // ResumeRoutines compares this with the current frame, so a wait of 0 seconds still lasts until
  // a later frame.
  w.setFrame = Time::frameCount;
  w.until = until;
  w.predicate = std::move(pred);
  w.routine = routine;
}
double ScaledNow() { return Time::time; }
double RealNow() { return Time::realtimeSinceStartup; }
}  // namespace detail

// A routine that has ended, was stopped or has id 0 is not waited for, so the awaiting one goes
// straight on.
bool CoroutineHandle::await_ready() const noexcept { return !Engine::Get().RoutineAlive(id); }
void CoroutineHandle::await_suspend(Coroutine::Handle h) const noexcept {
  detail::SetWait(h, WaitState::Kind::Routine, 0, {}, id);
}

// The child runs on the parent's owner; the parent waits for it to end.
bool Coroutine::NestedAwaiter::await_suspend(Handle parent) {
  uint64_t parentId = parent.promise().id;
  CoroutineHandle h = Engine::Get().StartNested(child, parentId);
  // StartNested has taken the frame over, to run or destroy it, so this handle must not be used
  // again.
  child = {};
  if (!Engine::Get().RoutineAlive(h.id)) return false;  // ended at once: go straight on
  detail::SetWait(parent, WaitState::Kind::Routine, 0, {}, h.id);
  return true;
}

CoroutineHandle Engine::StartNested(Coroutine::Handle child, uint64_t parentId) {
  for (auto& r : routines_) {
    // The child inherits the starter id, so StopAllCoroutines on the component that started the
    // parent also stops the child.
    if (r.id == parentId) return StartRoutine(child, r.owner, nullptr, r.starterId);
  }
  child.destroy();
  return {};
}

// Runs the routine up to its first wait before returning. It owns the frame from the call on: a
// refused start destroys it and returns an empty handle. A routine that ends at once still gives
// its id, which RoutineAlive then reports as ended.
CoroutineHandle Engine::StartRoutine(Coroutine::Handle h, GameObject* owner, const Component* starter, int starterId) {
  if (!h) return {};
  if (!owner || owner->dead_ || !owner->activeInHierarchy_) {
    // Like the engine the game was designed for: a routine cannot start on an inactive object.
    Log::Error(Log::Cat("routine not started: object '", owner ? owner->name : std::string("?"), "' is inactive"));
    h.destroy();
    return {};
  }
  uint64_t id = nextRoutineId_++;
  h.promise().id = id;
  routines_.push_back({id, h, owner, owner->lifeToken(), starter ? starter->GetInstanceID() : starterId});
  size_t index = routines_.size() - 1;
  // While this is set, a stop only marks the entry, because a frame that is still executing must
  // not be destroyed; the code that resumed it does that afterwards.
  routines_[index].running = true;
  ++resumeDepth_;
  h.resume();
  --resumeDepth_;
  // The vector may have grown while the routine ran.
  for (size_t i = routines_.size(); i-- > 0;) {
    if (routines_[i].id == id) { index = i; break; }
  }
  Routine& r = routines_[index];
  r.running = false;
  if (r.handle.done() || r.stopped) {
    r.handle.destroy();
    r.handle = {};
    r.stopped = true;
    routinesDirty_ = true;
  }
  return CoroutineHandle{id};
}

bool Engine::RoutineAlive(uint64_t id) const {
  if (id == 0) return false;
  for (auto& r : routines_)
    if (r.id == id) return !r.stopped && r.handle;
  return false;
}

size_t Engine::routineCount() const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](auto& r) { return !r.stopped; }));
}

void Engine::StopRoutine(uint64_t id) {
  for (auto& r : routines_) {
    if (r.id != id || r.stopped) continue;
    r.stopped = true;
    routinesDirty_ = true;
    if (!r.running && r.handle) { r.handle.destroy(); r.handle = {}; }
  }
}

void Engine::StopRoutinesOf(const GameObject* owner, const Component* starter) {
  for (auto& r : routines_) {
    if (r.stopped || r.owner != owner) continue;
    if (starter && r.starterId != starter->GetInstanceID()) continue;
    r.stopped = true;
    routinesDirty_ = true;
    if (!r.running && r.handle) { r.handle.destroy(); r.handle = {}; }
  }
}

void Engine::ResumeRoutines(int phase) {
  // Routines started during this pass wait for a later one; StartRoutine has already run their
  // first step.
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    Routine* r = &routines_[i];
    if (r->stopped || !r->handle || r->running) continue;
    if (r->ownerLife.expired()) { r->stopped = true; routinesDirty_ = true; r->handle.destroy(); r->handle = {}; continue; }
    const WaitState& w = PromiseOf(r->handle)->wait;
    bool ready = false;
    bool later = Time::frameCount > w.setFrame;
    switch (w.kind) {
      case WaitState::Kind::None: ready = phase == 0; break;
      case WaitState::Kind::NextFrame: ready = phase == 0 && later; break;
      // The 1e-6 absorbs rounding: with until at 1.0, a time of 0.9999995 is enough.
      case WaitState::Kind::Seconds: ready = phase == 0 && later && Time::time >= w.until - 1e-6; break;
      case WaitState::Kind::Realtime: ready = phase == 0 && later && Time::realtimeSinceStartup >= w.until - 1e-6; break;
      // There is no frame test here or for FixedUpdate, so a wait set earlier in the frame can end
      // in that same frame.
      case WaitState::Kind::EndOfFrame: ready = phase == 1; break;
      case WaitState::Kind::FixedUpdate: ready = phase == 2; break;
      case WaitState::Kind::Until: ready = phase == 0 && later && w.predicate && w.predicate(); break;
      // A nested child sits after its parent in the list, so when it ends in a phase 0 pass the
      // parent resumes in the next such pass.
      case WaitState::Kind::Routine: ready = phase == 0 && !RoutineAlive(w.routine); break;
    }
    r = &routines_[i];  // a predicate may have started routines
    if (!ready || r->stopped) continue;
    uint64_t id = r->id;
    Coroutine::Handle h = r->handle;
    r->running = true;
    ++resumeDepth_;
    h.resume();
    --resumeDepth_;
    // Fetched again because the resumed routine may have started others and made the vector
    // reallocate.
    r = &routines_[i];
    if (r->id != id) continue;  // cannot happen: we never reorder during a pass
    r->running = false;
    if (h.done() || r->stopped) {
      h.destroy();
      r->handle = {};
      r->stopped = true;
      routinesDirty_ = true;
    }
  }
}

void Engine::CompactRoutines() {
  // StartRoutine and ResumeRoutines hold indexes across a resume, so entries may not move while a
  // routine is running.
  if (!routinesDirty_ || resumeDepth_ > 0) return;
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& r) { return r.stopped && !r.handle; }),
                  routines_.end());
  routinesDirty_ = false;
}

// --- Component routine API ---
CoroutineHandle Component::StartCoroutine(Coroutine routine) {
  return Engine::Get().StartRoutine(routine.Release(), gameObject_, this, 0);
}
void Component::StopCoroutine(CoroutineHandle h) { Engine::Get().StopRoutine(h.id); }
// A routine that stops itself this way is only marked, and runs on to its next wait before its
// frame is destroyed.
void Component::StopAllCoroutines() { Engine::Get().StopRoutinesOf(gameObject_, this); }

}  // namespace tavlo
