/*
 * Feeds a closed point path, shifted by the offset and mapped into body space, to ShapeList, which
 * splits it into the pieces Box2D takes.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/physics/PhysicsWorld.h"

namespace tavlo {

void PolygonCollider2D::SetPoints(std::vector<Vector2> p) {
  points_ = std::move(p);
  GeometryChanged();
}

void PolygonCollider2D::BuildShapes(const Affine2& toBody, detail::ShapeList& out) const {
  std::vector<Vector2> pts;
  pts.reserve(points_.size());
  Vector2 o = offset();
  for (Vector2 p : points_) pts.push_back(toBody.Apply(p + o));
  out.AddPolygon(std::move(pts));
}

}  // namespace tavlo
