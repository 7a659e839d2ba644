#pragma once
// An on/off switch; a click flips it. `graphic` (the check mark) is shown while on.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace tavlo {

class Toggle : public ComponentOf<Toggle, Selectable> {
 public:
  Ref<GameObject> graphic;
  UIEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Changes the value; listeners hear of it only when it really changed and `notify` is set.
  void SetIsOn(bool on, bool notify = true);

  void Awake() override;
  void OnClick() override;

 private:
  void Refresh();
  bool isOn_ = false;
};

}  // namespace tavlo
