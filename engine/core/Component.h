#pragma once
// A component lives on one GameObject and is driven by the engine's callbacks.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace tavlo {

class GameObject;
class Transform;
class Collider2D;
class Collision2D;

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override;

  // Deep copy for Instantiate; derive through ComponentOf<> to get it for free.
  virtual std::unique_ptr<Component> Clone() const = 0;

  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;
  const std::string& name() const;
  bool CompareTag(const std::string& t) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Routines belong to this component's object: they stop when it is deactivated or destroyed,
  // not when this component is disabled. The first step runs at once.
  // Beware lambdas with captures: the capture dies before the routine; pass arguments instead.
  CoroutineHandle StartCoroutine(Coroutine routine);
  void StopCoroutine(CoroutineHandle h);
  void StopAllCoroutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() { skipUpdate_ = true; }
  virtual void FixedUpdate() { skipFixedUpdate_ = true; }
  virtual void LateUpdate() { skipLateUpdate_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnCollisionEnter2D(const Collision2D& /*c*/) {}
  virtual void OnCollisionStay2D(const Collision2D& /*c*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*c*/) {}
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
  // Engine-side notices for subsystems that mirror the object (physics fixtures).
  virtual void OnTransformParentChanged() {}
  virtual void OnLayerChanged() {}
  // True for components that colliders on the object and below it attach to (a rigid body). The
  // object counts them, so finding a collider's body does not scan every component it has.
  virtual bool HostsColliders() const { return false; }

 private:
  friend class GameObject;
  friend class Engine;
  friend struct Cloner;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  bool skipUpdate_ = false;
  bool skipFixedUpdate_ = false;
  bool skipLateUpdate_ = false;
  bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not yet
};

// CRTP helper giving a component its Clone().
template <class Derived, class Base = Component>
class ComponentOf : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace tavlo

// The lookup templates above are defined with GameObject; include it so every user of a component sees them.
#include "engine/core/GameObject.h"
