/*
 * Holds the routine type and the waits it can co_await. The time, frame and predicate waits
 * suspend the routine and pass a kind, with a deadline or predicate where there is one, to
 * detail::SetWait; the WaitState in the promise has matching fields. A Coroutine owns its frame
 * until Release passes the handle on, while a CoroutineHandle is just an id and owns nothing.
 */
#pragma once
// Routines on C++20 coroutines: a function returning Coroutine that co_awaits the waits below.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace tavlo {

struct WaitState {
  enum class Kind { None, NextFrame, Seconds, Realtime, EndOfFrame, FixedUpdate, Until, Routine };
  Kind kind = Kind::None;
  int setFrame = 0;       // frame in which the wait began: frame-based waits resume on a later frame
  double until = 0;       // deadline for Seconds / Realtime
  std::function<bool()> predicate;
  uint64_t routine = 0;   // id waited on
};

class Coroutine {
 public:
  struct promise_type {
    WaitState wait;
    uint64_t id = 0;
    Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    // Calling a routine just creates its frame. The body waits for the first resume, so the handle
    // can be passed on before any of it runs.
    std::suspend_always initial_suspend() noexcept { return {}; }
    // The frame stays after the body ends, so its owner can still ask whether it is done, and has
    // to destroy it.
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Coroutine() = default;
  explicit Coroutine(Handle h) : h_(h) {}
  Coroutine(Coroutine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  // The old frame is destroyed before the new one is taken. Without the self check, assigning a
  // routine to itself would destroy it.
  Coroutine& operator=(Coroutine&& o) noexcept {
    if (this != &o) { Reset(); h_ = std::exchange(o.h_, {}); }
    return *this;
  }
  Coroutine(const Coroutine&) = delete;
  Coroutine& operator=(const Coroutine&) = delete;
  ~Coroutine() { Reset(); }

  // Gives up ownership: the destructor then does nothing, and the caller must see to it that the
  // frame is destroyed.
  Handle Release() { return std::exchange(h_, {}); }
  explicit operator bool() const { return static_cast<bool>(h_); }

  // co_await someRoutine(): starts it on the same object and waits for it to end.
  struct NestedAwaiter {
    Handle child;
    // An empty Coroutine has nothing to wait for, so the parent goes straight on.
    bool await_ready() const noexcept { return !child; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };
  // Needs an rvalue because awaiting empties the Coroutine: its handle moves to the awaiter.
  NestedAwaiter operator co_await() && { return NestedAwaiter{Release()}; }

 private:
  void Reset() { if (h_) { h_.destroy(); h_ = {}; } }
  Handle h_;
};

// Identifies a started routine; awaiting it waits until it has ended.
struct CoroutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool await_ready() const noexcept;
  void await_suspend(Coroutine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

namespace detail {
void SetWait(Coroutine::Handle h, WaitState::Kind kind, double until = 0, std::function<bool()> pred = {},
             uint64_t routine = 0);
double ScaledNow();
double RealNow();
}  // namespace detail

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const { detail::SetWait(h, WaitState::Kind::NextFrame); }
  void await_resume() const noexcept {}
};
// Scaled game time: frozen at time scale 0.
struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const {
    // The deadline is set when the wait begins, not when this object is made: 2 seconds awaited at
    // time 10 end at 12.
    detail::SetWait(h, WaitState::Kind::Seconds, detail::ScaledNow() + seconds);
  }
  void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {
  float seconds;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const {
    detail::SetWait(h, WaitState::Kind::Realtime, detail::RealNow() + seconds);
  }
  void await_resume() const noexcept {}
};
struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const { detail::SetWait(h, WaitState::Kind::EndOfFrame); }
  void await_resume() const noexcept {}
};
struct WaitForFixedUpdate {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const { detail::SetWait(h, WaitState::Kind::FixedUpdate); }
  void await_resume() const noexcept {}
};
// Checked once a frame from the next frame on.
struct WaitUntil {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const { detail::SetWait(h, WaitState::Kind::Until, 0, predicate); }
  void await_resume() const noexcept {}
};
struct WaitWhile {
  std::function<bool()> predicate;
  explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const {
    // The inverted predicate holds its own copy, so it does not refer back to this awaiter.
    auto p = predicate;
    detail::SetWait(h, WaitState::Kind::Until, 0, [p] { return !p(); });
  }
  void await_resume() const noexcept {}
};

}  // namespace tavlo
