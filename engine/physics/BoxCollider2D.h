#pragma once
// An axis-aligned box in the object's local space (centre `offset`, `size`), scaled and turned with the object.
#include "engine/physics/Collider2D.h"

namespace tavlo {

class BoxCollider2D : public ComponentOf<BoxCollider2D, Collider2D> {
 public:
  BoxCollider2D() = default;
  explicit BoxCollider2D(Vector2 size, Vector2 offset = {}) : size_(size) { SetOffset(offset); }
  Vector2 size() const { return size_; }
  void SetSize(Vector2 s);

 protected:
  void BuildShapes(const Affine2& toBody, detail::ShapeList& out) const override;

 private:
  Vector2 size_{1, 1};
};

}  // namespace tavlo
