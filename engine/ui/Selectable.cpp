/*
 * Keeps the pressed flag between pointer down and up, and picks the tint from it, with the
 * disabled colour taking precedence.
 */
#include "engine/ui/Selectable.h"

namespace tavlo {

Color Selectable::currentTint() const {
  if (!interactable) return disabledColor;
  return pressed ? pressedColor : normalColor;
}

void Selectable::OnPointerDown(Vector2, const UIRect&) { pressed = true; }
void Selectable::OnPointerHeld(Vector2, const UIRect&) {}
void Selectable::OnPointerUp(Vector2, const UIRect&) { pressed = false; }

}  // namespace tavlo
