#pragma once
// Base of everything a Ref<T> can point to, and the weak handle itself.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace tavlo {

class Object {
 public:
  Object() : life_(std::make_shared<char>(0)), id_(++nextId_) {}
  // A copy is a new object: it gets its own life and id.
  Object(const Object&) : life_(std::make_shared<char>(0)), id_(++nextId_) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() = default;

  int GetInstanceID() const { return static_cast<int>(id_); }
  std::weak_ptr<char> lifeToken() const { return life_; }

 private:
  std::shared_ptr<char> life_;
  uint64_t id_;
  static inline uint64_t nextId_ = 0;
};

namespace detail {
// While a tree is being copied, refs into the original tree are pointed at the copies.
struct CloneRemap {
  virtual ~CloneRemap() = default;
  virtual Object* Map(Object* original) const = 0;
  // For refs to objects not copied yet: assigned once the whole tree is copied.
  virtual void Defer(Object* original, std::function<void(Object*)> assign) const = 0;
  static inline thread_local const CloneRemap* active = nullptr;
};
}  // namespace detail

// A weak reference: reads as empty once its object is destroyed. Never keep raw pointers past a frame.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { Reset(p); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) { Reset(o.get()); }
  Ref(const Ref& o) {
    T* p = o.get();
    Reset(p);
    if (p && detail::CloneRemap::active) {
      Object* orig = const_cast<Object*>(static_cast<const Object*>(p));
      if (Object* m = detail::CloneRemap::active->Map(orig)) {
        if (auto* mt = dynamic_cast<T*>(m)) Reset(mt);
      } else {
        detail::CloneRemap::active->Defer(orig, [this](Object* m) {
          if (auto* mt = dynamic_cast<T*>(m)) Reset(mt);
        });
      }
    }
  }
  Ref& operator=(const Ref& o) { Reset(o.get()); return *this; }
  Ref& operator=(T* p) { Reset(p); return *this; }
  Ref& operator=(std::nullptr_t) { Reset(nullptr); return *this; }

  T* get() const { return (ptr_ && !life_.expired()) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  void Reset(T* p) {
    ptr_ = p;
    if (p) life_ = static_cast<const Object*>(p)->lifeToken(); else life_.reset();
  }
  T* ptr_ = nullptr;
  std::weak_ptr<char> life_;
};

}  // namespace tavlo
