#include "engine/physics/EdgeCollider2D.h"

#include "engine/physics/PhysicsWorld.h"

namespace tavlo {

void EdgeCollider2D::SetPoints(std::vector<Vector2> p) {
  points_ = std::move(p);
  GeometryChanged();
}

void EdgeCollider2D::BuildShapes(const Affine2& toBody, detail::ShapeList& out) const {
  // Solid from both sides; all segments count as this one collider for contacts.
  Vector2 o = offset();
  std::vector<Vector2> pts;
  pts.reserve(points_.size());
  for (Vector2 p : points_) pts.push_back(toBody.Apply(p + o));
  out.AddPolyline(pts);
}

}  // namespace tavlo
