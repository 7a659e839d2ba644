#pragma once
// Base of the UI controls that take the pointer (button, toggle, slider, scroll view, drop-down).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace tavlo {

class Selectable : public Component {
 public:
  bool interactable = true;
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // The tint its own object's graphic is drawn with.
  Color currentTint() const;
  bool isPressed() const { return pressed; }

  // The UI calls these; `at` is in canvas pixels (y up), `rect` is the control's rectangle.
  virtual void OnPointerDown(Vector2 at, const UIRect& rect);
  virtual void OnPointerHeld(Vector2 at, const UIRect& rect);  // every frame while held
  virtual void OnPointerUp(Vector2 at, const UIRect& rect);
  virtual void OnClick() {}

 protected:
  bool pressed = false;
};

}  // namespace tavlo
