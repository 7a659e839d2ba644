#pragma once
// A horizontal slider: pressing or dragging sets the value from the pointer's x.
// `fill` (an image, usually Filled) shows the value; `handle` moves along the rect.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace tavlo {

class Slider : public ComponentOf<Slider, Selectable> {
 public:
  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  Ref<GameObject> fill;
  Ref<GameObject> handle;
  UIEvent<float> onValueChanged;

  float value() const { return value_; }
  // Clamped into [minValue, maxValue] (rounded with wholeNumbers); NaN keeps the old value.
  void SetValue(float v, bool notify = true);
  float normalizedValue() const;

  void Awake() override;
  void OnPointerDown(Vector2 at, const UIRect& rect) override;
  void OnPointerHeld(Vector2 at, const UIRect& rect) override;

 private:
  void FromPointer(Vector2 at, const UIRect& rect);
  void Refresh();
  float value_ = 0;
};

}  // namespace tavlo
