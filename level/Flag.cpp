#include "level/Flag.h"

#include <any>

#include "core/EventDispatcher.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"

namespace tavlo {

void Flag::Start() {
  EventDispatcherExtension::RegisterListener(this, EventID::WinPlayer, [this](const std::any&) { MoveFlag(); });
}

void Flag::MoveFlag() { Tween::MoveY(gameObject(), kTopY, kSlideSeconds, TweenSpace::Local); }

}  // namespace tavlo
