#pragma once
// A list of listeners called in order. Listeners may be plain functions or operations bound by
// name on an object (the same names that animation events use).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace tavlo {

template <class... Args>
class UIEvent {
 public:
  void AddListener(std::function<void(Args...)> fn) { listeners.push_back(std::move(fn)); }
  // Calls `operation` on the components of `target` (registered with TAVLO_OPERATION).
  void AddOperation(GameObject* target, const std::string& operation) {
    Ref<GameObject> ref(target);
    listeners.push_back([ref, operation](Args...) {
      if (GameObject* go = ref.get()) {
        if (!go->SendMessage(operation)) Log::Error("UI: '" + go->name + "' has no operation '" + operation + "'");
      }
    });
  }
  void RemoveAllListeners() { listeners.clear(); }
  size_t listenerCount() const { return listeners.size(); }
  void Invoke(Args... args) const {
    auto copy = listeners;  // a listener may change the list
    for (auto& fn : copy) fn(args...);
  }

 private:
  std::vector<std::function<void(Args...)>> listeners;
};

}  // namespace tavlo
