#pragma once
// A hinged bridge: it holds until the hero lands on it from above, then swings down on its hinge.
#include "engine/core/Component.h"

namespace tavlo {

class BoxCollider2D;
class HingeJoint2D;
class Rigidbody2D;

class Collapsed : public ComponentOf<Collapsed> {
 public:
  Ref<Rigidbody2D> rb;
  Ref<HingeJoint2D> hinge;
  Ref<BoxCollider2D> box;

  static constexpr float kAngularDrag = 10;

  void Start() override;
  void OnCollisionEnter2D(const Collision2D& c) override;
};

}  // namespace tavlo
