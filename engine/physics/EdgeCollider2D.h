#pragma once
// A polyline (tile ground, slopes), solid from both sides. Points are in the object's local space, plus `offset`.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace tavlo {

class EdgeCollider2D : public ComponentOf<EdgeCollider2D, Collider2D> {
 public:
  EdgeCollider2D() = default;
  explicit EdgeCollider2D(std::vector<Vector2> points) : points_(std::move(points)) {}
  const std::vector<Vector2>& points() const { return points_; }
  void SetPoints(std::vector<Vector2> p);

 protected:
  void BuildShapes(const Affine2& toBody, detail::ShapeList& out) const override;

 private:
  std::vector<Vector2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace tavlo
