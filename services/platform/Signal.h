#pragma once
// A multicast notice with add and remove: the SDK events of the stand-ins and the game's own
// service events. Adding and removing are safe from any thread; raising happens on the game loop.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Object.h"

namespace tavlo {

template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  Signal() = default;
  // A copy starts with no subscribers: handlers belong to whoever subscribed to the original.
  Signal(const Signal&) {}
  Signal& operator=(const Signal&) { return *this; }

  // Returns a token for Remove. With an owner, the handler is dropped once that object is gone,
  // so a subscriber that vanished without unsubscribing is never called.
  int Add(Handler handler, const Object* owner = nullptr) {
    std::lock_guard<std::mutex> lock(mutex_);
    Entry e{++nextToken_, std::move(handler), owner != nullptr, {}};
    if (owner) e.owner = owner->lifeToken();
    entries_.push_back(std::move(e));
    return nextToken_;
  }
  // False when the token was not subscribed (already removed, or never).
  bool Remove(int token) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = std::find_if(entries_.begin(), entries_.end(), [token](const Entry& e) { return e.token == token; });
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
  }
  void Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.clear();
  }
  // Live subscribers only.
  size_t Count() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.Alive(); }));
  }
  bool HasSubscribers() const { return Count() > 0; }

  // Calls every live subscriber once, in the order they subscribed. A handler may add or remove
  // subscribers; those changes apply from the next raise, except that a removed one is not called.
  void Raise(Args... args) {
    std::vector<std::pair<int, std::shared_ptr<Handler>>> view;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.Alive(); }),
                     entries_.end());
      for (auto& e : entries_) view.emplace_back(e.token, std::make_shared<Handler>(e.handler));
    }
    for (auto& [token, handler] : view) {
      if (!StillSubscribed(token)) continue;
      (*handler)(args...);
    }
  }

 private:
  struct Entry {
    int token;
    Handler handler;
    bool owned;
    std::weak_ptr<char> owner;
    bool Alive() const { return !owned || !owner.expired(); }
  };
  bool StillSubscribed(int token) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(),
                       [token](const Entry& e) { return e.token == token && e.Alive(); });
  }

  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
  int nextToken_ = 0;
};

}  // namespace tavlo
