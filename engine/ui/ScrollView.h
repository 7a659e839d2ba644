#pragma once
// A scrolling area: dragging inside it moves `content` (anchored at the view's top-left, pivot
// top-left), kept so the content never leaves a gap; everything below it is clipped to its rect.
#include "engine/ui/Selectable.h"

namespace tavlo {

class ScrollView : public ComponentOf<ScrollView, Selectable> {
 public:
  Ref<GameObject> content;
  bool horizontal = false;
  bool vertical = true;

  // Scroll offset in pixels: x >= 0 moves the content left, y >= 0 moves it up.
  Vector2 offset() const;
  void SetOffset(Vector2 o);

  void OnPointerDown(Vector2 at, const UIRect& rect) override;
  void OnPointerHeld(Vector2 at, const UIRect& rect) override;

 private:
  Vector2 Clamp(Vector2 o) const;
  Vector2 grabPointer, grabOffset;
};

}  // namespace tavlo
