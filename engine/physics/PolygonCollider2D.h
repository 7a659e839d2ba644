#pragma once
// A simple polygon (one closed path, convex or not) in the object's local space, plus `offset`.
// Concave or large polygons are split into triangles; all of them count as this one collider for contacts.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace tavlo {

class PolygonCollider2D : public ComponentOf<PolygonCollider2D, Collider2D> {
 public:
  PolygonCollider2D() = default;
  explicit PolygonCollider2D(std::vector<Vector2> points) : points_(std::move(points)) {}
  const std::vector<Vector2>& points() const { return points_; }
  void SetPoints(std::vector<Vector2> p);

 protected:
  void BuildShapes(const Affine2& toBody, detail::ShapeList& out) const override;

 private:
  std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace tavlo
