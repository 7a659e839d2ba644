/*
 * Holds a box's size and turns it into a four-cornered convex shape in body space; a new size
 * triggers a rebuild.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/physics/PhysicsWorld.h"

namespace tavlo {

void BoxCollider2D::SetSize(Vector2 s) {
  if (s == size_) return;
  size_ = s;
  GeometryChanged();
}

void BoxCollider2D::BuildShapes(const Affine2& toBody, detail::ShapeList& out) const {
  Vector2 o = offset();
  float hx = size_.x * 0.5f, hy = size_.y * 0.5f;
  // Each corner is mapped separately, so turns and uneven scales reach the shape.
  Vector2 corners[4] = {toBody.Apply({o.x - hx, o.y - hy}), toBody.Apply({o.x + hx, o.y - hy}),
                        toBody.Apply({o.x + hx, o.y + hy}), toBody.Apply({o.x - hx, o.y + hy})};
  out.AddConvex(corners, 4);
}

}  // namespace tavlo
