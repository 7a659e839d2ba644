/*
 * Converts the pointer to a world point and compares the name of the object hit there with six
 * button names, only when CastRay is called.
 */
#include "hero/ButtonAction.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"

namespace tavlo {

void ButtonAction::Start() {}
void ButtonAction::Update() {}

void ButtonAction::CastRay() {
  Camera* cam = Camera::main();
  if (!cam) return;
  const Vector2 at = cam->PointerToWorld(Input::pointer().screen);
  // Both ends are the same point, so only a collider under the pointer is hit.
  RaycastHit2D hit = Physics2D::Linecast(at, at);
  if (!hit) return;
  const std::string& name = hit.gameObject()->name;
  for (const char* button : {"ButtonJump", "ButtonUp", "ButtonDown", "ButtonLeft", "ButtonRight", "ButtonShoot"})
    if (name == button) break;  // recognised, nothing more
}

}  // namespace tavlo
