#pragma once
// Where a UI object sits inside its parent's rectangle, in reference pixels (1280x720, y up),
// the same model as common UI toolkits: anchors in the parent (0..1), a pivot in the object
// (0..1), a size added to the anchors' span, and the object's local position as the offset.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tavlo {

// A rectangle in canvas pixels: origin bottom-left, y up.
struct UIRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  UIRect Intersect(const UIRect& o) const;
};

class RectTransform : public ComponentOf<RectTransform> {
 public:
  RectTransform() = default;
  RectTransform(Vector2 size, Vector2 anchor = {0.5f, 0.5f}) : sizeDelta(size), anchorMin(anchor), anchorMax(anchor) {}

  Vector2 sizeDelta{100, 100};
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};

  // Fill the parent (anchors at its corners, no extra size).
  void Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
  }
  // The last rectangle the UI computed for this object (this frame's layout).
  UIRect lastRect;
};

}  // namespace tavlo
