/*
 * Builds up an impulse in `fCountX` and `fCountY` and spends it on the body, while ParabolMove
 * offers a separate arc driven by time.
 */
#include "level/MrJChangColor.h"

#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"

namespace tavlo {

void MrJChangColor::Start() {
  vDes = transform().position();
  rig = GetComponent<Rigidbody2D>();
}

void MrJChangColor::Update() {
  const bool held = Input::pointer().held;
  if (held || Input::GetKeyDown(KeyCode::J)) {
    fCountX += 50 * Time::deltaTime;
    fCountY += 150 * Time::deltaTime;
  }
  // A held pointer charges and fires in the same frame: at 0.02 s that is an impulse of (1, 3).
  if (held || Input::GetKeyUp(KeyCode::J)) {
    vDes = transform().position();
    if (rig) rig->AddForce({fCountX, fCountY}, ForceMode2D::Impulse);
    fCountX = fCountY = 0;
  }
}

Coroutine MrJChangColor::ParabolMove(Vector3 destination, float time) {
  if (hopping) co_return;
  hopping = true;
  const Vector3 from = transform().position();
  // A `time` of 0 or less adds 1, so the loop runs once.
  for (float t = 0; t<1; t += time> 0 ? Time::deltaTime / time : 1.f) {
    Vector3 p = from + (destination - from) * t;
    p.y += std::sin(t * Mathf::PI) * hopHeight;
    transform().SetPosition(p);
    co_await NextFrame{};
  }
  transform().SetPosition(destination);
  // `hopping` stays set through this rest, so calls made meanwhile end at once.
  co_await WaitForSeconds{0.4f};
  hopping = false;
}

}  // namespace tavlo
