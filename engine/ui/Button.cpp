/*
 * Passes pointer callbacks on to event listeners; for down and up, the Selectable base handles the
 * pointer before the listeners run.
 */
#include "engine/ui/Button.h"

namespace tavlo {

void Button::OnPointerDown(Vector2 at, const UIRect& rect) {
  Selectable::OnPointerDown(at, rect);
  onPointerDown.Invoke();
}

void Button::OnPointerHeld(Vector2, const UIRect&) { onPointerHeld.Invoke(); }

void Button::OnPointerUp(Vector2 at, const UIRect& rect) {
  Selectable::OnPointerUp(at, rect);
  onPointerUp.Invoke();
}

void Button::OnClick() { onClick.Invoke(); }

}  // namespace tavlo
