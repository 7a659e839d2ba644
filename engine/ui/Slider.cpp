/*
 * Turns a pointer x into a value and shows that value through the fill image and the handle.
 * Pointer events and outside callers both end in SetValue, which refreshes the visuals before
 * listeners hear of the change.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/ui/Image.h"

namespace tavlo {

void Slider::SetValue(float v, bool notify) {
  if (std::isnan(v)) return;
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  const bool changed = v != value_;
  value_ = v;
  Refresh();
  if (changed && notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  // Equal bounds would divide by zero, so they give 0. Swapped bounds work: min 10, max 0, value 4
  // gives -6 / -10 = 0.6.
  return maxValue != minValue ? std::clamp((value_ - minValue) / (maxValue - minValue), 0.f, 1.f) : 0.f;
}

void Slider::Awake() { Refresh(); }

void Slider::OnPointerDown(Vector2 at, const UIRect& rect) {
  Selectable::OnPointerDown(at, rect);
  FromPointer(at, rect);
}

void Slider::OnPointerHeld(Vector2 at, const UIRect& rect) { FromPointer(at, rect); }

void Slider::FromPointer(Vector2 at, const UIRect& rect) {
  if (!interactable || rect.width <= 0) return;
  const float k = std::clamp((at.x - rect.x) / rect.width, 0.f, 1.f);
  SetValue(minValue + (maxValue - minValue) * k);
}

void Slider::Refresh() {
  if (GameObject* f = fill.get())
    if (Image* img = f->GetComponent<Image>()) img->SetFillAmount(normalizedValue());
  if (GameObject* h = handle.get()) {
    if (auto* rt = h->GetComponent<RectTransform>()) {
      rt->anchorMin.x = rt->anchorMax.x = normalizedValue();
      Vector3 p = h->transform().localPosition();
      // The anchor now carries the horizontal position, so any local x would push the handle off
      // it.
      h->transform().SetLocalPosition({0, p.y, p.z});
    }
  }
}

}  // namespace tavlo
