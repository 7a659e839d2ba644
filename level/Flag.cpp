#include "level/Flag.h"

#include <any>

#include "core/EventDispatcher.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace tavlo {

void Flag::Start() {
  EventDispatcherExtension::RegisterListener(this, EventID::WinPlayer, [this](const std::any&) { MoveFlag(); });
}

void Flag::MoveFlag() {
  if (!gameObject()->activeInHierarchy()) return;
  StopCoroutine(slide_);
  slide_ = StartCoroutine(Slide(transform().localPosition().y));
}

// Linear in scaled game time, so a pause holds the flag where it is.
Coroutine Flag::Slide(float fromY) {
  float elapsed = 0;
  while (elapsed < kSlideSeconds) {
    co_await NextFrame{};
    elapsed += Time::deltaTime;
    Vector3 p = transform().localPosition();
    p.y = Mathf::Lerp(fromY, kTopY, elapsed / kSlideSeconds);
    transform().SetLocalPosition(p);
  }
}

}  // namespace tavlo
