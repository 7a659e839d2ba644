/*
 * Builds scene objects, passes activation changes down the tree to component callbacks, dispatches
 * operations by name and deep-copies object trees. The engine owns the objects, while the parent
 * and child links are raw pointers between transforms. RefreshActive is the central step:
 * creation, SetActive, reparenting and Instantiate go through it, and it wakes components through
 * the engine or disables them directly. While an activation batch is open, waking is handed to the
 * batch instead. Callbacks may change or destroy the objects being walked, so loops go by index
 * and life tokens are checked after calls.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace tavlo {

// Under a template parent the new object joins the template space and skips RefreshActive, so it
// stays inactive in the hierarchy and components added to it do not wake.
GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
  Engine& e = Engine::Get();
  bool tmpl = parent && parent->isTemplate_;
  GameObject* go = e.NewObject(name, tmpl);
  if (parent) {
    go->transform_.parent_ = &parent->transform_;
    parent->transform_.children_.push_back(&go->transform_);
  }
  if (!tmpl) go->RefreshActive();
  return go;
}

GameObject::~GameObject() = default;

// Ownership is taken before any callback, so Awake already finds the component in the list with
// its gameObject set. On an inactive object nothing runs here; waking is left to the RefreshActive
// call that later activates it.
void GameObject::AttachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  if (raw->HostsColliders()) ++colliderHosts_;
  components_.push_back(std::move(c));
  if (!inWorld_ || !activeInHierarchy_) return;
  Engine& e = Engine::Get();
  if (e.batching()) {
    e.AddToBatch(this);
    return;
  }
  auto life = raw->lifeToken();
  raw->awoken_ = true;
  raw->Awake();
  // Awake may destroy the component or deactivate the object. The token is tested first because
  // raw must not be read once it has expired.
  if (life.expired() || !activeInHierarchy_ || raw->destroyed_) return;
  if (raw->enabled_ && !raw->onEnableCalled_) {
    raw->onEnableCalled_ = true;
    raw->OnEnable();
    if (!raw->started_) e.QueueStart(raw);
  }
}

void GameObject::SetLayer(int layer) {
  // Out-of-range layers are pulled to the nearest end: 40 becomes 31 and -3 becomes 0.
  layer = std::clamp(layer, 0, 31);
  if (layer == layer_) return;
  layer_ = layer;
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->OnLayerChanged();
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on || dead_) return;
  activeSelf_ = on;
  RefreshActive();
}

void GameObject::RefreshActive() {
  if (isTemplate_) return;
  Transform* p = transform_.parent_;
  bool now = activeSelf_ && inWorld_ && !dead_ && (!p || p->gameObject_->activeInHierarchy_);
  // An unchanged result ends the walk for the whole subtree. For example, when a parent turns on,
  // a child with activeSelf_ false stays false, and nothing below it needs a visit.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  Engine& e = Engine::Get();
  e.MarkListsDirty();
  auto life = lifeToken();
  if (now) {
    if (e.batching())
      e.AddToBatch(this);
    else
      e.WakeComponents(this);
  } else {
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (c->onEnableCalled_) {
        // Cleared before the call, so a nested deactivation from inside OnDisable cannot run it a
        // second time.
        c->onEnableCalled_ = false;
        c->OnDisable();
        if (life.expired()) return;
      }
    }
    e.StopRoutinesOf(this);
  }
  // Children follow; copy since callbacks may reparent.
  std::vector<Transform*> kids = transform_.children_;
  for (Transform* k : kids) {
    // A child that an earlier callback moved elsewhere is skipped, since its state now depends on
    // its new parent.
    if (k->parent_ == &transform_) k->gameObject_->RefreshActive();
  }
}

// Activity is settled first, so the parent-changed callbacks see the final activeInHierarchy. They
// run on this object's components, then depth first through all descendants.
void GameObject::OnParentChanged() {
  RefreshActive();
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->OnTransformParentChanged();
  std::function<void(GameObject*)> notifyKids = [&](GameObject* g) {
    for (Transform* k : g->transform_.children_) {
      for (size_t i = 0; i < k->gameObject_->components_.size(); ++i)
        k->gameObject_->components_[i]->OnTransformParentChanged();
      notifyKids(k->gameObject_);
    }
  };
  notifyKids(this);
}

GameObject* GameObject::Find(const std::string& name) {
  for (auto& o : Engine::Get().objects())
    if (!o->dead_ && o->activeInHierarchy_ && o->name == name) return o.get();
  return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  for (auto& o : Engine::Get().objects())
    if (!o->dead_ && o->activeInHierarchy_ && o->tag == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  for (auto& o : Engine::Get().objects())
    if (!o->dead_ && o->activeInHierarchy_ && o->tag == tag) out.push_back(o.get());
  return out;
}

// --- named operations ---
namespace detail {
namespace {
std::unordered_multimap<std::string, std::function<bool(Component*)>>& Operations() {
  // A function-local static is built on first use, so registrars running during static
  // initialization in other source files find a ready table whatever the order.
  static std::unordered_multimap<std::string, std::function<bool(Component*)>> table;
  return table;
}
}  // namespace
OperationRegistrar::OperationRegistrar(const char* name, std::function<bool(Component*)> call) {
  Operations().emplace(name, std::move(call));
}
// Several classes may register the same name; each entry rejects components of the wrong type. The
// first entry that accepts ends the search, so one component runs at most one operation per call.
bool CallOperation(Component* c, const std::string& name) {
  auto [b, e] = Operations().equal_range(name);
  for (auto it = b; it != e; ++it)
    if (it->second(c)) return true;
  return false;
}
}  // namespace detail

bool GameObject::SendMessage(const std::string& operation) const {
  bool any = false;
  auto life = lifeToken();
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyed_) continue;
    any |= detail::CallOperation(c, operation);
    // The operation may have freed this object, so components_ must not be touched again.
    if (life.expired()) break;
  }
  return any;
}

// --- Component ---
Component::~Component() = default;
Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name; }
bool Component::CompareTag(const std::string& t) const { return gameObject_ && gameObject_->tag == t; }
bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  Engine::Get().MarkListsDirty();
  // On an inactive or not yet awoken component only the flag changes; the callbacks wait for
  // activation.
  if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_ || destroyed_) return;
  if (on && !onEnableCalled_) {
    onEnableCalled_ = true;
    OnEnable();
    if (!started_) Engine::Get().QueueStart(this);
  } else if (!on && onEnableCalled_) {
    onEnableCalled_ = false;
    OnDisable();
  }
}

// --- free functions ---
void Destroy(GameObject* obj, float delaySeconds) {
  if (obj) Engine::Get().RequestDestroy(obj, Time::time + std::max(0.f, delaySeconds));
}
void Destroy(Component* c, float delaySeconds) {
  if (c) Engine::Get().RequestDestroy(c, Time::time + std::max(0.f, delaySeconds));
}
void DontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  // The flag goes on the root of the tree, so marking a child keeps its whole tree.
  obj->transform().root()->gameObject()->dontDestroyOnLoad_ = true;
}

ActivationBatch::ActivationBatch() { Engine::Get().BeginBatch(); }
ActivationBatch::~ActivationBatch() { Engine::Get().EndBatch(); }

// Copies a tree; refs that pointed into the original tree are pointed at the copies.
struct Cloner : detail::CloneRemap {
  // Original to copy, for objects, transforms and components alike.
  std::unordered_map<Object*, Object*> map;
  std::vector<std::pair<Object*, std::function<void(Object*)>>> deferred;
  Object* Map(Object* original) const override {
    auto it = map.find(original);
    return it == map.end() ? nullptr : it->second;
  }
  void Defer(Object* original, std::function<void(Object*)> assign) const override {
    const_cast<Cloner*>(this)->deferred.emplace_back(original, std::move(assign));
  }

  GameObject* Copy(GameObject* original, GameObject* parent, std::optional<Vector3> position) {
    Engine& e = Engine::Get();
    // Filled parents first and matched index by index with dst, so src[0] is the root and dst[i]
    // is the copy of src[i].
    std::vector<GameObject*> src;
    std::function<void(GameObject*)> collect = [&](GameObject* g) {
      src.push_back(g);
      for (Transform* ch : g->transform_.children()) collect(ch->gameObject());
    };
    collect(original);
    bool tmpl = parent && parent->isTemplate_;
    std::vector<GameObject*> dst;
    for (GameObject* s : src) {
      GameObject* d = e.NewObject(s->name, tmpl);
      d->tag = s->tag;
      d->layer_ = s->layer_;
      d->activeSelf_ = s->activeSelf_;
      d->transform_.localPosition_ = s->transform_.localPosition_;
      d->transform_.localRotation_ = s->transform_.localRotation_;
      d->transform_.mirrorY_ = s->transform_.mirrorY_;
      d->transform_.localScale_ = s->transform_.localScale_;
      map[s] = d;
      map[&s->transform_] = &d->transform_;
      dst.push_back(d);
    }
    // Starts at 1 because the root's parent lies outside the copied tree; the root is linked
    // separately below.
    for (size_t i = 1; i < src.size(); ++i) {
      auto* p = static_cast<Transform*>(map[src[i]->transform_.parent_]);
      dst[i]->transform_.parent_ = p;
      p->children_.push_back(&dst[i]->transform_);
    }
    // Component copies: pre-register nothing; refs to not-yet-copied components are fixed up after.
    const detail::CloneRemap* prev = detail::CloneRemap::active;
    detail::CloneRemap::active = this;
    for (size_t i = 0; i < src.size(); ++i) {
      for (auto& c : src[i]->components_) {
        if (c->destroyed_) continue;
        std::unique_ptr<Component> copy = c->Clone();
        if (!copy) continue;
        map[c.get()] = copy.get();
        copy->gameObject_ = dst[i];
        if (copy->HostsColliders()) ++dst[i]->colliderHosts_;
        dst[i]->components_.push_back(std::move(copy));
      }
    }
    // Restoring the previous remap lets a copy made during another copy leave the outer one
    // intact.
    detail::CloneRemap::active = prev;
    for (auto& [orig, assign] : deferred) {
      // An original outside the copied tree has no entry in the map, so its assign is not called.
      if (Object* m = Map(orig)) assign(m);
    }
    GameObject* root = dst[0];
    root->name = original->name + "(Clone)";
    if (parent) {
      root->transform_.parent_ = &parent->transform_;
      parent->transform_.children_.push_back(&root->transform_);
    }
    // Set after the parent link, so the position is applied with the parent already in place.
    if (position) root->transform_.SetPosition(*position);
    return root;
  }
};

GameObject* Instantiate(GameObject* original, std::optional<Vector3> position, GameObject* parent) {
  if (!original || original->dead_) {
    Log::Error("Instantiate: the original is missing");
    return nullptr;
  }
  // Holds back Awake and OnEnable until the tree is fully copied and linked. It closes on return,
  // so the copies wake before the caller continues, unless an outer batch is still open.
  ActivationBatch batch;
  Cloner cloner;
  GameObject* root = cloner.Copy(original, parent, position);
  if (!root->isTemplate_) root->RefreshActive();  // cascades to the children
  return root;
}

}  // namespace tavlo
