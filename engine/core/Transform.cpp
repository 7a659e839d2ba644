/*
 * Computes world poses on demand by walking the parent chain; only local values are stored, so a
 * parent's move needs no update of its children. The world setters convert back through the
 * parent's pose, and SetParent uses them to hold an object in place while its links change. Writes
 * to the pose bump a counter that version sums up the chain.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace tavlo {

// With a uniform scale s and no skew the determinant has the size of s * s, so scales below about
// 1e-6 count as collapsed. out is left untouched then.
bool Affine2::TryInvertPoint(Vector2 p, Vector2& out) const {
  float det = Determinant();
  if (std::fabs(det) < 1e-12f) return false;
  float x = p.x - tx, y = p.y - ty;
  out = {(d * x - c * y) / det, (-b * x + a * y) / det};
  return true;
}

// The mirror comes after the rotation, so it flips only the x row (a and c). With scale (2, 1) at
// the origin, local (1, 0) lands on (2, 0) at 0 degrees, or (-2, 0) when mirrored; at 90 degrees
// it lands on (0, 2) either way.
Affine2 Transform::localMatrix() const {
  float r = localRotation_ * Mathf::Deg2Rad;
  float cs = std::cos(r), sn = std::sin(r);
  float mx = mirrorY_ ? -1.f : 1.f;
  // T * Mirror * R * S
  Affine2 m;
  m.a = mx * cs * localScale_.x;
  m.b = sn * localScale_.x;
  m.c = -mx * sn * localScale_.y;
  m.d = cs * localScale_.y;
  m.tx = localPosition_.x;
  m.ty = localPosition_.y;
  return m;
}

Affine2 Transform::worldMatrix() const {
  Affine2 m = localMatrix();
  for (const Transform* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
  return m;
}

Vector3 Transform::position() const {
  if (!parent_) return localPosition_;
  Vector2 w = parent_->worldMatrix().Apply({localPosition_.x, localPosition_.y});
  float z = localPosition_.z;
  for (const Transform* p = parent_; p; p = p->parent_) z += p->localPosition_.z;
  return {w.x, w.y, z};
}

void Transform::SetPosition(Vector3 p) {
  if (!parent_) {
    localPosition_ = p;
  } else {
    Vector2 local;
    // Under a parent with a collapsed axis, x and y keep their old values and only z is set.
    if (parent_->worldMatrix().TryInvertPoint({p.x, p.y}, local)) {
      localPosition_.x = local.x;
      localPosition_.y = local.y;
    }
    float z = p.z;
    for (const Transform* q = parent_; q; q = q->parent_) z -= q->localPosition_.z;
    localPosition_.z = z;
  }
  Touch();
}

float Transform::eulerZ() const {
  float angle = localRotation_;
  bool mirrored = mirrorY_;
  for (const Transform* p = parent_; p; p = p->parent_) {
    // A mirrored parent reverses the angle below it: 20 under a mirrored parent at 30 reads 10.
    // Nothing wraps the result to 0..360.
    angle = p->localRotation_ + (p->mirrorY_ ? -angle : angle);
    mirrored = mirrored != p->mirrorY_;
  }
  return angle;
}

void Transform::SetEulerZ(float deg) {
  float parentAngle = parent_ ? parent_->eulerZ() : 0.f;
  bool parentMirror = parent_ ? parent_->mirrorY() : false;
  float local = deg - parentAngle;
  // Undoes eulerZ: for 50 under that same parent, 50 - 30 = 20 is stored as -20 and reads back as
  // 30 + 20.
  localRotation_ = parentMirror ? -local : local;
  Touch();
}

bool Transform::mirrorY() const {
  bool m = mirrorY_;
  for (const Transform* p = parent_; p; p = p->parent_) m = m != p->mirrorY_;
  return m;
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_) {
    s.x *= p->localScale_.x;
    s.y *= p->localScale_.y;
    s.z *= p->localScale_.z;
  }
  return s;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
  // A descendant is refused as parent because the loop it makes would leave every walk up parent_
  // without an end.
  if (p == parent_ || p == this || (p && p->IsChildOf(this))) return;
  // The world pose must be read before the links change, since these calls walk parent_.
  Vector3 worldPos = position();
  float worldRot = eulerZ();
  bool worldMirror = mirrorY();
  Vector3 worldScale = lossyScale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = p;
  if (p) p->children_.push_back(this);
  ++parentVersion_;
  if (worldPositionStays) {
    Vector3 ps = p ? p->lossyScale() : Vector3{1, 1, 1};
    // World scale 6 under a parent scale of 2 gives 3; a zero parent scale leaves the world value
    // as the local one.
    auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
    localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    mirrorY_ = worldMirror != (p ? p->mirrorY() : false);
    SetEulerZ(worldRot);
    SetPosition(worldPos);
  }
  Touch();
  gameObject_->OnParentChanged();
}

Transform* Transform::Find(const std::string& path) const {
  const Transform* cur = this;
  size_t start = 0;
  while (cur) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_) {
      // First match wins without backtracking: for "arm/hand", a second child "arm" is not tried
      // when the first has no "hand".
      if (c->gameObject_->name == part) { next = c; break; }
    }
    cur = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // Clamped after the removal, so the index counts the list without this transform: A in [A, B, C]
  // moved to 2 gives [B, C, A].
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() { if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size())); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_) if (t == other) return true;
  return false;
}

Vector3 Transform::TransformPoint(Vector3 p) const {
  Vector2 w = worldMatrix().Apply({p.x, p.y});
  return {w.x, w.y, position().z + p.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
  Vector2 l;
  // With no inverse, x and y fall back to 0.
  if (!worldMatrix().TryInvertPoint({p.x, p.y}, l)) l = {0, 0};
  return {l.x, l.y, p.z - position().z};
}

Vector2 Transform::TransformDirection(Vector2 v) const { return worldMatrix().ApplyVector(v); }

unsigned Transform::version() const {
  unsigned v = 0;
  // Unsigned sums wrap, so compare versions for equality, not order.
  for (const Transform* t = this; t; t = t->parent_) v += t->localVersion_ * 2654435761u + t->parentVersion_;
  return v;
}

}  // namespace tavlo
