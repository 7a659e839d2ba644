#include "engine/physics/EdgeCollider2D.h"

#include "engine/physics/PhysicsWorld.h"

namespace tavlo {

void EdgeCollider2D::SetPoints(std::vector<Vector2> p) {
  points_ = std::move(p);
  GeometryChanged();
}

void EdgeCollider2D::BuildShapes(const Affine2& toBody, detail::ShapeList& out) const {
  // Two-sided segments: an edge blocks from both sides, and each segment still counts as this collider.
  Vector2 o = offset();
  for (size_t i = 1; i < points_.size(); ++i) out.AddEdge(toBody.Apply(points_[i - 1] + o), toBody.Apply(points_[i] + o));
}

}  // namespace tavlo
