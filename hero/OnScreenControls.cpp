#include "hero/OnScreenControls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"

namespace tavlo {

void OnScreenControls::Awake() {
  Instance = this;
  lastPointer_ = Input::pointer().screen;
  Apply();
}

void OnScreenControls::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void OnScreenControls::Update() {
  bool key = false;
  for (int k = static_cast<int>(KeyCode::None) + 1; k < static_cast<int>(KeyCode::Count); ++k)
    key |= Input::GetKeyDown(static_cast<KeyCode>(k));
  const Pointer& p = Input::pointer();
  const bool moved = p.screen.x != lastPointer_.x || p.screen.y != lastPointer_.y;
  lastPointer_ = p.screen;
  const bool pointer = p.down || moved || !Input::taps().empty();
  // A key and a touch in the same frame: the touch wins, the buttons it needs stay.
  if (pointer)
    pointerInUse = true;
  else if (key)
    pointerInUse = false;
  Apply();
}

void OnScreenControls::Apply() {
  if (controls && controls->activeSelf() != pointerInUse) controls->SetActive(pointerInUse);
  if (bar && bar->activeSelf() != pointerInUse) bar->SetActive(pointerInUse);
}

bool OnScreenControls::Shown() {
  OnScreenControls* c = Instance.get();
  return c && c->controls && c->controls->activeInHierarchy();
}

float OnScreenControls::TargetShift() {
  OnScreenControls* c = Instance.get();
  // The band is reserved while the controls are meant to show, even in a frame the HUD is hidden
  // (a warp), so the picture does not jump up and down with the HUD.
  return c && c->controls && pointerInUse ? -kFramingLift : 0.f;
}

float OnScreenControls::StepShift(float current, float dt) {
  const float target = TargetShift();
  const float step = kFramingSpeed * dt;
  if (current < target) return current + step < target ? current + step : target;
  return current - step > target ? current - step : target;
}

}  // namespace tavlo
