#pragma once
// Position (z kept), rotation about z with a mirror flag for the y-180 turn, and scale whose x sign is the facing.
// The world pose is a 2D affine chain; nothing here ever inverts a 3D matrix.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tavlo {

class GameObject;

struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx, y' = b x + d y + ty
  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d, a * o.tx + c * o.ty + tx,
            b * o.tx + d * o.ty + ty};
  }
  float Determinant() const { return a * d - b * c; }
  // False when the matrix collapses an axis (a zero scale): there is no inverse then.
  bool TryInvertPoint(Vector2 p, Vector2& out) const;
};

class Transform : public Object {
 public:
  explicit Transform(GameObject* owner) : gameObject_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return gameObject_; }

  Vector3 position() const;
  void SetPosition(Vector3 p);
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) { localPosition_ = p; Touch(); }
  void Translate(Vector3 delta) { SetPosition(position() + delta); }

  // Rotation about z in degrees.
  float localEulerZ() const { return localRotation_; }
  void SetLocalEulerZ(float deg) { localRotation_ = deg; Touch(); }
  float eulerZ() const;
  void SetEulerZ(float deg);
  // The y-180 turn: mirrors the local x axis.
  bool localMirrorY() const { return mirrorY_; }
  void SetLocalMirrorY(bool m) { mirrorY_ = m; Touch(); }
  bool mirrorY() const;  // in the world

  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) { localScale_ = s; Touch(); }
  Vector3 lossyScale() const;

  Transform* parent() const { return parent_; }
  void SetParent(Transform* p, bool worldPositionStays = true);
  Transform* root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return (i >= 0 && i < childCount()) ? children_[i] : nullptr; }
  const std::vector<Transform*>& children() const { return children_; }
  // A child by name, or a path "a/b/c" below this transform.
  Transform* Find(const std::string& path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  bool IsChildOf(const Transform* other) const;

  Affine2 localMatrix() const;
  Affine2 worldMatrix() const;
  Vector3 TransformPoint(Vector3 p) const;
  Vector3 InverseTransformPoint(Vector3 p) const;
  Vector2 TransformDirection(Vector2 v) const;
  Vector2 right() const { return TransformDirection({1, 0}).normalized(); }
  Vector2 up() const { return TransformDirection({0, 1}).normalized(); }

  // Bumped on every write to this transform or any ancestor, so observers can tell it moved.
  unsigned version() const;

 private:
  friend class GameObject;
  friend class Engine;
  friend struct Cloner;
  void Touch() { ++localVersion_; }
  GameObject* gameObject_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_;
  float localRotation_ = 0;
  bool mirrorY_ = false;
  Vector3 localScale_{1, 1, 1};
  unsigned localVersion_ = 0;
  unsigned parentVersion_ = 0;  // bumped when reparented
};

}  // namespace tavlo
