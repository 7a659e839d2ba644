#pragma once
// UI text through SDL2_ttf (DejaVu Sans); '\n' breaks lines. The letters follow the object's scale
// (a pulsing caption grows with it) and may carry an outline.
#include <string>

#include "engine/render/TextImage.h"
#include "engine/ui/Graphic.h"

namespace tavlo {

class Text : public ComponentOf<Text, Graphic> {
 public:
  enum class Align {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
  };

  Text() { raycastTarget = false; }
  explicit Text(std::string t, int size = 32) : text(std::move(t)), fontSize(size) { raycastTarget = false; }

  std::string text;
  int fontSize = 32;  // reference pixels
  bool bold = false;
  Align alignment = Align::MiddleCenter;
  // A rim drawn around the letters so they read over any backdrop; alpha 0 draws none.
  Color outlineColor{0, 0, 0, 0};
  float outlineWidth = 2;  // reference pixels

  void SetOutline(const Color& c, float width = 2) {
    outlineColor = c;
    outlineWidth = width;
  }

  void DrawUI(Renderer& r, const UIRect& rect, const Color& tint) override;

 private:
  TextImage image;
};

}  // namespace tavlo
