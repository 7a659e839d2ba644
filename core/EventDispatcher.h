#pragma once
// The event bus of one scene: notices go from where they happen to whoever listens, in the order the
// listeners registered. Made on first use as "Singleton - EventDispatcher", destroyed with its scene.
//
//   EventDispatcherExtension::RegisterListener(this, EventID::WinPlayer, [this](const std::any&) { Raise(); });
//   EventDispatcherExtension::PostEvent(this, EventID::WinPlayer);
//
// A listener is bound to an owner (the sender of the helpers above): once the owner is gone it is
// skipped and dropped, never called.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/EventID.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tavlo {

// A callback with an identity: copies of one EventCallback are the same callback, so registering a
// stored callback twice and removing it once removes the last registration.
class EventCallback {
 public:
  using Fn = std::function<void(const std::any&)>;
  EventCallback() = default;
  EventCallback(Fn fn) : fn_(std::make_shared<Fn>(std::move(fn))) {}
  template <class F, class = std::enable_if_t<std::is_invocable_v<F, const std::any&> &&
                                              !std::is_same_v<std::decay_t<F>, EventCallback>>>
  EventCallback(F f) : EventCallback(Fn(std::move(f))) {}

  explicit operator bool() const { return fn_ && *fn_; }
  bool operator==(const EventCallback& o) const { return fn_ == o.fn_; }
  void operator()(const std::any& a) const {
    if (fn_ && *fn_) (*fn_)(a);
  }

 private:
  std::shared_ptr<Fn> fn_;
};

class EventDispatcher : public ComponentOf<EventDispatcher> {
 public:
  // The current bus; made when there is none.
  static EventDispatcher* Instance();
  static bool HasInstance();

  // With an owner, the listener lives only as long as the owner. Without one it lives with the bus.
  void RegisterListener(EventID id, EventCallback callback, const Object* owner = nullptr);
  // Calls every live listener of `id` in registration order; nested posts run to completion first.
  void PostEvent(EventID id, const std::any& argument = {});
  // Removes the last registration of `callback` under `id`.
  void RemoveListener(EventID id, const EventCallback& callback);
  void ClearAllListener();

  // Registrations under `id` still held (dead ones are dropped on the next post); -1 without an entry.
  int ListenerCount(EventID id) const;

  void Awake() override;
  void OnDestroy() override;

 private:
  struct Listener {
    EventCallback callback;
    std::weak_ptr<char> ownerLife;
    bool bound = false;
    bool alive() const { return !bound || !ownerLife.expired(); }
  };
  static inline Ref<EventDispatcher> s_instance;
  std::map<EventID, std::vector<Listener>> _listeners;
};

// The bus operations called on behalf of a component; each makes the bus when there is none and binds
// the listener to the sender.
struct EventDispatcherExtension {
  static void RegisterListener(const Component* sender, EventID id, EventCallback callback);
  static void PostEvent(const Component* sender, EventID id, const std::any& argument);
  static void PostEvent(const Component* sender, EventID id);
  static void RemoveListener(const Component* sender, EventID id, const EventCallback& callback);
};

}  // namespace tavlo
