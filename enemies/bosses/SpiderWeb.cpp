/*
 * Switches off the parent thread object when the DiePlayer event comes, and the web goes off with
 * it as its child.
 */
#include "enemies/bosses/SpiderWeb.h"

#include "core/EventDispatcher.h"
#include "engine/core/GameObject.h"

namespace tavlo {

void SpiderWeb::Start() {
  EventDispatcherExtension::RegisterListener(this, EventID::DiePlayer, [this](const std::any&) { ActiveFalseDie(); });
}

void SpiderWeb::ActiveFalseDie() {
  if (Transform* parent = transform().parent()) parent->gameObject()->SetActive(false);
}

}  // namespace tavlo
