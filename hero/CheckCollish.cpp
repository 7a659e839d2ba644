/*
 * Adds one for each stay report from an object tagged Block; leaving one block zeroes the count
 * even if another still touches.
 */
#include "hero/CheckCollish.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"

namespace tavlo {

void CheckCollish::OnCollisionStay2D(const Collision2D& c) {
  if (c.gameObject && c.gameObject->CompareTag("Block")) ++count;
}

void CheckCollish::OnCollisionExit2D(const Collision2D& c) {
  if (c.gameObject && c.gameObject->CompareTag("Block")) count = 0;
}

}  // namespace tavlo
