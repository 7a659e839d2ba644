#pragma once
// A circle in the object's local space; the radius follows the larger of the object's x/y scales.
#include "engine/physics/Collider2D.h"

namespace tavlo {

class CircleCollider2D : public ComponentOf<CircleCollider2D, Collider2D> {
 public:
  CircleCollider2D() = default;
  explicit CircleCollider2D(float radius, Vector2 offset = {}) : radius_(radius) { SetOffset(offset); }
  float radius() const { return radius_; }
  void SetRadius(float r);

 protected:
  void BuildShapes(const Affine2& toBody, detail::ShapeList& out) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace tavlo
