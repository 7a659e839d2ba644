/*
 * Holds the bridge still as a kinematic body until the hero touches it from a higher position,
 * then hands it to physics on its hinge.
 */
#include "level/Collapsed.h"

#include "core/Helper.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "level/LevelObjects.h"

namespace tavlo {

void Collapsed::Start() {
  rb = GetComponent<Rigidbody2D>();
  if (rb) rb->SetIsKinematic(true);
  hinge = GetComponent<HingeJoint2D>();
  box = GetComponent<BoxCollider2D>();
}

void Collapsed::OnCollisionEnter2D(const Collision2D& c) {
  if (!objects::IsHero(c.gameObject) || c.gameObject->transform().position().y <= transform().position().y) return;
  if (hinge) hinge->SetEnabled(true);
  // The kinematic flag doubles as the "not yet fallen" state, so later landings stop here and
  // start no second coroutine.
  if (!rb || !rb->isKinematic()) return;
  rb->SetIsKinematic(false);
  Ref<Rigidbody2D> body = rb;
  StartCoroutine(Helper::StartAction(
      [body] {
        // The body may be gone by the time this runs, hence the test.
        if (body) body->SetAngularDrag(kAngularDrag);
      },
      1.f));
}

}  // namespace tavlo
