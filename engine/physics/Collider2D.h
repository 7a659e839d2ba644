#pragma once
// Base of the collider components. A collider joins the nearest Rigidbody2D on its object or above it;
// with none, it sits on a static body of its own posed at its object.
// Shapes are given in the object's local space (offset, size...) and follow its world scale: Box2D has no
// scale, so fixtures are rebuilt when the scale (a flip, a size change) or the offset really changes.
// A rebuild does not end contacts that go on; disabling, deactivating, destroying or an isTrigger toggle does
// (Exit; a toggle then starts a pair of the other kind at the next step).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsMaterial2D.h"

class b2Body;
class b2Fixture;

namespace tavlo {

class Rigidbody2D;

namespace detail {
class PhysicsWorld;
struct ShapeList;  // Box2D shapes in body space, filled by the concrete colliders
struct ColliderHandle {
  b2Body* staticBody = nullptr;  // own static body when there is no Rigidbody2D above
  Rigidbody2D* host = nullptr;
  std::vector<b2Fixture*> fixtures;
  Affine2 toBody;      // object space -> body space at the last build
  bool built = false;  // fixtures (or an empty build of degenerate geometry) exist
  bool attached = false;
  int index = -1;      // slot in the world's collider list
  unsigned lastVersion = 0;
  Vector2 lastPos;     // static body pose
  float lastAngle = 0;
  ColliderHandle() = default;
  ColliderHandle(const ColliderHandle&) {}
  ColliderHandle& operator=(const ColliderHandle&) { return *this; }
};
}  // namespace detail

class Collider2D : public Component {
 public:
  Collider2D() = default;
  Collider2D(const Collider2D&) = default;
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool on);
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 o);
  const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
  // A swap takes effect on existing contacts too.
  void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> m);
  float friction() const;    // the material's, never negative (0.4 without one)
  float bounciness() const;  // the material's, never negative (0 without one)

  // The body this collider is on, or none when it sits on its own static body (or is not in the world).
  Rigidbody2D* attachedRigidbody() const { return h_.host; }
  // True while it has fixtures in the world (enabled, active, non-degenerate).
  bool isInWorld() const { return h_.attached && !h_.fixtures.empty(); }
  // Point test against this collider's current fixtures.
  bool OverlapPoint(Vector2 worldPoint) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnLayerChanged() override;
  void OnTransformParentChanged() override;

 protected:
  // Fill `out` with this collider's shapes; `toBody` maps the object's local space to the body's space.
  virtual void BuildShapes(const Affine2& toBody, detail::ShapeList& out) const = 0;
  // Concrete colliders call this when their geometry fields change.
  void GeometryChanged();

 private:
  friend class detail::PhysicsWorld;
  friend class Rigidbody2D;
  bool isTrigger_ = false;
  Vector2 offset_;
  std::shared_ptr<PhysicsMaterial2D> material_;
  detail::ColliderHandle h_;
};

}  // namespace tavlo
