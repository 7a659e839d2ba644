#pragma once
// An object in the scene tree. Owned by the engine (or by the template store); reach it through Ref<>.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace tavlo {

class Engine;

class GameObject : public Object {
 public:
  std::string name;
  std::string tag = "Untagged";

  // Creates an active object. With a parent it joins the parent's space (the world or a template).
  static GameObject* Create(const std::string& name = "GameObject", GameObject* parent = nullptr);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  int layer() const { return layer_; }
  void SetLayer(int layer);
  bool CompareTag(const std::string& t) const { return tag == t; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Takes effect at once (callbacks, physics, drawing and routines of the subtree) but does not abort
  // the callback that called it.
  void SetActive(bool on);

  bool isTemplate() const { return isTemplate_; }
  bool isDestroyed() const { return destroyPending_ || dead_; }
  bool dontDestroyOnLoadFlag() const { return dontDestroyOnLoad_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }
  // Finds disabled components too.
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy_ || isTemplate_)
      if (T* t = GetComponent<T>()) return t;
    for (Transform* ch : transform_.children())
      if (T* t = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->transform_.parent() ? g->transform_.parent()->gameObject() : nullptr)
      if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  int colliderHostCount() const { return colliderHosts_; }

  // Calls the operation registered under this name on every component that has one.
  // Returns false when no component had it.
  bool SendMessage(const std::string& operation) const;

  // World lookups over active objects.
  static GameObject* Find(const std::string& name);
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false);

  ~GameObject() override;

 private:
  friend class Engine;
  friend class Transform;
  friend class Resources;
  friend struct Cloner;
  friend void DontDestroyOnLoad(GameObject*);
  friend GameObject* Instantiate(GameObject*, std::optional<Vector3>, GameObject*);
  explicit GameObject(std::string n) : name(std::move(n)), transform_(this) {}
  void AttachComponent(std::unique_ptr<Component> c);
  void OnParentChanged();
  void RefreshActive();  // recompute activeInHierarchy for the subtree and run the callbacks
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (includeInactive || activeInHierarchy_ || isTemplate_) {
      auto mine = GetComponents<T>();
      out.insert(out.end(), mine.begin(), mine.end());
    }
    for (Transform* ch : transform_.children()) ch->gameObject()->CollectInChildren<T>(out, includeInactive);
  }

  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  int colliderHosts_ = 0;  // components whose HostsColliders() is true
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool isTemplate_ = false;
  bool inWorld_ = false;
  bool destroyPending_ = false;
  bool dontDestroyOnLoad_ = false;
  bool dead_ = false;  // removed from the world at the end of this frame
  double destroyAt_ = 0;
};

// Registers an operation callable by name (animation events, buttons, SendMessage).
// Usage at namespace scope in a .cpp: TAVLO_OPERATION(PlayerAnim, OnDieEnd);
namespace detail {
struct OperationRegistrar {
  OperationRegistrar(const char* name, std::function<bool(Component*)> call);
};
bool CallOperation(Component* c, const std::string& name);
}  // namespace detail
#define TAVLO_OPERATION_CAT2(a, b) a##b
#define TAVLO_OPERATION_CAT(a, b) TAVLO_OPERATION_CAT2(a, b)
#define TAVLO_OPERATION(Class, Method)                                                   \
  static ::tavlo::detail::OperationRegistrar TAVLO_OPERATION_CAT(tavloOp_, __COUNTER__)( \
      #Method, [](::tavlo::Component* c) {                                               \
        if (auto* t = dynamic_cast<Class*>(c)) {                                         \
          t->Method();                                                                   \
          return true;                                                                   \
        }                                                                                \
        return false;                                                                    \
      })

// Deferred to the end of the frame; repeated calls are harmless and the earliest deadline wins.
void Destroy(GameObject* obj, float delaySeconds = 0);
void Destroy(Component* c, float delaySeconds = 0);
// Objects marked here survive scene changes.
void DontDestroyOnLoad(GameObject* obj);
// Deep copy (of a template or a live object) named after the original followed by "(Clone)".
GameObject* Instantiate(GameObject* original, std::optional<Vector3> position = std::nullopt,
                        GameObject* parent = nullptr);
template <class T>
T* Instantiate(T* originalComponent, std::optional<Vector3> position = std::nullopt, GameObject* parent = nullptr) {
  if (!originalComponent) return nullptr;
  GameObject* src = originalComponent->gameObject();
  int index = 0;
  for (auto& c : src->components()) {
    if (c.get() == originalComponent) break;
    ++index;
  }
  GameObject* copy = Instantiate(src, position, parent);
  return copy ? dynamic_cast<T*>(copy->components()[index].get()) : nullptr;
}

// Kept objects keep the first instance: a later copy destroys its object. True for the one that stays.
template <class T>
bool KeepFirstInstance(Ref<T>& slot, T* self, bool keepAcrossScenes = true) {
  if (slot && slot.get() != self) {
    Destroy(self->gameObject());
    return false;
  }
  slot = self;
  if (keepAcrossScenes) DontDestroyOnLoad(self->gameObject());
  return true;
}

// Objects made while a batch is open get their Awake/OnEnable when the outermost batch closes,
// so builders can wire a whole tree before anything wakes.
class ActivationBatch {
 public:
  ActivationBatch();
  ~ActivationBatch();
  ActivationBatch(const ActivationBatch&) = delete;
  ActivationBatch& operator=(const ActivationBatch&) = delete;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_ ? gameObject_->GetComponentInParent<T>() : nullptr;
}

}  // namespace tavlo

#include "engine/core/Engine.h"

namespace tavlo {
template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
  for (auto& o : Engine::Get().objects())
    if (!o->dead_ && (includeInactive || o->activeInHierarchy_))
      if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}
}  // namespace tavlo
