#pragma once
// The service layer's developer screen (scene "vuqDemo", reachable with --scene, outside the
// game's flow): a drop-down of the service object's operations and a button that runs the chosen
// one, and a text showing VuqKeyID::textDisplay.
//
// Buttons (object names, for scripts): "DemoDropDown" (the list), "CallDropDownAction",
// "CallNextScene", "DemoOption<N>" (picks option N without opening the list).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tavlo {

class Dropdown;
class Text;

class DemoEx : public ComponentOf<DemoEx> {
 public:
  static constexpr const char* kScene = "vuqDemo";

  Ref<Text> txtDisplay;
  Ref<Dropdown> dropDownMenu;
  Ref<GameObject> gCanvasMoreGame;
  Ref<GameObject> gBanner;
  std::vector<Ref<GameObject>> gIcons;
  std::string key = "jSonValue";

  void Start() override;
  void OnDisable() override;
  void Update() override;
  void CallDropDownAction();
  void CallNextScene();

  static void BuildScene();

 private:
  static void LogAdsFail(const std::string& message);
  int bonusToken_ = 0, failToken_ = 0, remoteToken_ = 0;
};

}  // namespace tavlo
