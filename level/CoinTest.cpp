/*
 * Stores the animator and the horizontal world distance from the main camera to screen column
 * 1280.
 */
#include "level/CoinTest.h"

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"

namespace tavlo {

void CoinTest::Start() {
  anim = GetComponent<Animator>();
  Camera* c = Camera::main();
  if (!c) return;
  cam = &c->transform();
  dis = c->ScreenToWorldPoint({1280, 0, 0}).x - cam->position().x;
}

}  // namespace tavlo
