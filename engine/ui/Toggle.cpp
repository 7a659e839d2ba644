/*
 * Holds an on/off state. Clicks and callers both go through SetIsOn, which updates the graphic
 * before listeners run.
 */
#include "engine/ui/Toggle.h"

namespace tavlo {

void Toggle::SetIsOn(bool on, bool notify) {
  const bool changed = on != isOn_;
  isOn_ = on;
  Refresh();
  if (changed && notify) onValueChanged.Invoke(isOn_);
}

void Toggle::Awake() { Refresh(); }

void Toggle::OnClick() {
  if (interactable) SetIsOn(!isOn_);
}

void Toggle::Refresh() {
  if (GameObject* g = graphic.get()) g->SetActive(isOn_);
}

}  // namespace tavlo
