/*
 * Keeps a list of callbacks for each event ID, in the order they registered, and runs that list
 * when the ID is posted. All use goes through s_instance, which Instance() fills on first need and
 * OnDestroy empties, so a later call builds a new bus. The extension functions forward to that
 * instance and pass the sending component as the owner.
 */
#include "core/EventDispatcher.h"

#include "engine/core/GameObject.h"

namespace tavlo {

EventDispatcher* EventDispatcher::Instance() {
  if (!s_instance) {
    GameObject* go = GameObject::Create("Singleton - EventDispatcher");
    s_instance = go->AddComponent<EventDispatcher>();
  }
  return s_instance.get();
}

bool EventDispatcher::HasInstance() { return static_cast<bool>(s_instance); }

void EventDispatcher::Awake() { KeepFirstInstance(s_instance, this, false); }  // one bus per scene

void EventDispatcher::OnDestroy() {
  // Only the registered bus may clear the shared pointer; another copy being destroyed must leave
  // it alone.
  if (s_instance.get() == this) {
    _listeners.clear();
    s_instance = nullptr;
  }
}

void EventDispatcher::RegisterListener(EventID id, EventCallback callback, const Object* owner) {
  Listener l{std::move(callback), {}, owner != nullptr};
  // Holds a weak token, so the registration doesn't keep its owner alive.
  if (owner) l.ownerLife = owner->lifeToken();
  _listeners[id].push_back(std::move(l));
}

void EventDispatcher::PostEvent(EventID id, const std::any& argument) {
  auto it = _listeners.find(id);
  if (it == _listeners.end()) return;
  auto& chain = it->second;
  // Dead listeners go before the copy is made, so lists shrink only when their ID is posted.
  std::erase_if(chain, [](const Listener& l) { return !l.alive(); });
  if (chain.empty()) {
    _listeners.erase(it);
    return;
  }
  // A stable view: listeners may register, remove or post while this post runs.
  std::vector<Listener> view = chain;
  // The bus itself may go during a listener (its scene ends); keep track of it.
  Ref<EventDispatcher> self(this);
  for (auto& l : view) {
    if (!self) return;
    // Checked again because an earlier callback in this loop may have destroyed this owner.
    if (l.alive()) l.callback(argument);
  }
}

void EventDispatcher::RemoveListener(EventID id, const EventCallback& callback) {
  auto it = _listeners.find(id);
  if (it == _listeners.end()) return;
  auto& chain = it->second;
  // Walks from the back, so the newest of several equal registrations goes first.
  for (size_t i = chain.size(); i-- > 0;)
    if (chain[i].callback == callback) {
      chain.erase(chain.begin() + static_cast<long>(i));
      return;
    }
}

void EventDispatcher::ClearAllListener() { _listeners.clear(); }

int EventDispatcher::ListenerCount(EventID id) const {
  auto it = _listeners.find(id);
  return it == _listeners.end() ? -1 : static_cast<int>(it->second.size());
}

void EventDispatcherExtension::RegisterListener(const Component* sender, EventID id, EventCallback callback) {
  EventDispatcher::Instance()->RegisterListener(id, std::move(callback), sender);
}
void EventDispatcherExtension::PostEvent(const Component*, EventID id, const std::any& argument) {
  EventDispatcher::Instance()->PostEvent(id, argument);
}
void EventDispatcherExtension::PostEvent(const Component*, EventID id) { EventDispatcher::Instance()->PostEvent(id); }
void EventDispatcherExtension::RemoveListener(const Component*, EventID id, const EventCallback& callback) {
  EventDispatcher::Instance()->RemoveListener(id, callback);
}

}  // namespace tavlo
