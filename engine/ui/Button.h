#pragma once
// A button: click (pointer down and up on it), and pointer down / held (every frame) / up for
// controls that act while pressed (the run and jump buttons).
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace tavlo {

class Button : public ComponentOf<Button, Selectable> {
 public:
  UIEvent<> onClick;
  UIEvent<> onPointerDown;
  UIEvent<> onPointerHeld;
  UIEvent<> onPointerUp;

  void OnPointerDown(Vector2 at, const UIRect& rect) override;
  void OnPointerHeld(Vector2 at, const UIRect& rect) override;
  void OnPointerUp(Vector2 at, const UIRect& rect) override;
  void OnClick() override;
};

}  // namespace tavlo
