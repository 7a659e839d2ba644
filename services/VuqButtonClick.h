#pragma once
// A button-event test pair (scene "vuqButtonTest", reachable with --scene, outside the game's
// flow): a click raises the two static events and the static action, then loads scene index 0.
//
// Buttons (object names, for scripts): "MyClick".
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "services/platform/Signal.h"

namespace tavlo {

class VuqButtonClick : public ComponentOf<VuqButtonClick> {
 public:
  static constexpr const char* kScene = "vuqButtonTest";
  static inline std::function<void()> acHandler;
  static inline Signal<> OnMrJuxClick;
  static inline Signal<Object*, const std::string&> OnMrJuxHandler;

  void MyClick();
  static void BuildScene();
};

}  // namespace tavlo
