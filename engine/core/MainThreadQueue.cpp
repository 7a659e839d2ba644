/*
 * Keeps a mutex-guarded list of calls. Its first use registers Drain and Clear as engine systems,
 * which is why Ensure should come before other threads post.
 */
#include "engine/core/MainThreadQueue.h"

#include <mutex>
#include <vector>

#include "engine/core/Engine.h"

namespace tavlo {

namespace {
struct Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> items;
  Queue() {
    Engine::Get().AddSystem(FramePhase::Input, "main thread queue", [] { MainThreadQueue::Drain(); });
    Engine::Get().AddSystem(FramePhase::Reset, "main thread queue reset", [] { MainThreadQueue::Clear(); });
  }
};
Queue& Q() {
  static Queue* q = new Queue();  // other threads may post during teardown
  return *q;
}
}  // namespace

void MainThreadQueue::Post(std::function<void()> fn) {
  Queue& q = Q();
  std::lock_guard<std::mutex> lock(q.mutex);
  q.items.push_back(std::move(fn));
}

void MainThreadQueue::Drain() {
  // The list is swapped out and run unlocked: a call that posts again would otherwise deadlock on
  // the mutex. What it posts waits for the next Drain.
  std::vector<std::function<void()>> now;
  {
    Queue& q = Q();
    std::lock_guard<std::mutex> lock(q.mutex);
    now.swap(q.items);
  }
  for (auto& fn : now)
    if (fn) fn();
}

void MainThreadQueue::Ensure() { Q(); }

void MainThreadQueue::Clear() {
  Queue& q = Q();
  std::lock_guard<std::mutex> lock(q.mutex);
  q.items.clear();
}

}  // namespace tavlo
