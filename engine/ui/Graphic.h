#pragma once
// Base of what UI objects draw (images, texts). `raycastTarget` makes it catch the pointer.
#include "engine/core/Component.h"
#include "engine/render/Renderer.h"
#include "engine/render/Visual.h"
#include "engine/ui/RectTransform.h"

namespace tavlo {

class Graphic : public Component, public Visual {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  Color GetColor() const override { return color; }
  void SetColor(const Color& c) override { color = c; }

  // Draws into `rect` (canvas pixels, y up) with `tint` multiplied in (button states).
  virtual void DrawUI(Renderer& r, const UIRect& rect, const Color& tint) = 0;
};

// Canvas pixels (y up) to the reference image's pixels (y down).
inline SDL_FRect ToPixels(const UIRect& r) {
  return {r.x, static_cast<float>(Renderer::kReferenceHeight) - r.y - r.height, r.width, r.height};
}

}  // namespace tavlo
