/*
 * Holds a circle's radius and places the circle in body space, rebuilding when the radius changes.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"

namespace tavlo {

void CircleCollider2D::SetRadius(float r) {
  if (r == radius_) return;
  radius_ = r;
  GeometryChanged();
}

void CircleCollider2D::BuildShapes(const Affine2& toBody, detail::ShapeList& out) const {
  float sx = std::sqrt(toBody.a * toBody.a + toBody.b * toBody.b);
  float sy = std::sqrt(toBody.c * toBody.c + toBody.d * toBody.d);
  // With sx 2 and sy 3, a radius of 0.5 becomes 1.5.
  out.AddCircle(toBody.Apply(offset()), std::fabs(radius_) * std::max(sx, sy));
}

}  // namespace tavlo
