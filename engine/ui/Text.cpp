/*
 * Draws one text texture into a rectangle. Alignment and the object's scale decide where it lands
 * and how large, and the optional rim is made of offset copies of the same texture.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Colors.h"

namespace tavlo {

void Text::DrawUI(Renderer& r, const UIRect& rect, const Color& tint) {
  const Color c = Multiply(color, tint);
  if (text.empty() || c.a <= 0) return;
  const int a = static_cast<int>(alignment);
  // The enum runs row by row, three to a row: LowerCenter is 7, so h = 1 and v = 2.
  const int h = a % 3, v = a / 3;  // horizontal 0 left 1 centre 2 right; vertical 0 top 1 middle 2 bottom
  SDL_Texture* tex = image.Get(r, text, fontSize, bold, h);
  if (!tex) return;
  const SDL_FRect box = ToPixels(rect);
  const Vector3 s = gameObject() ? transform().lossyScale() : Vector3{1, 1, 1};
  const float sx = std::fabs(s.x), sy = std::fabs(s.y);
  const float w = static_cast<float>(image.width()) * sx, th = static_cast<float>(image.height()) * sy;
  const float x = h == 0 ? box.x : h == 1 ? box.x + (box.w - w) * 0.5f : box.x + box.w - w;
  const float y = v == 0 ? box.y : v == 1 ? box.y + (box.h - th) * 0.5f : box.y + box.h - th;
  if (outlineColor.a > 0 && outlineWidth > 0) {
    Color rim = outlineColor;
    rim.a *= c.a;
    const float d = outlineWidth;
    // Eight shifted copies go down first, so the letters drawn last cover all but their edges.
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (dx || dy) r.DrawTexture(tex, nullptr, SDL_FRect{x + dx * d, y + dy * d, w, th}, rim);
  }
  r.DrawTexture(tex, nullptr, SDL_FRect{x, y, w, th}, c);
}

}  // namespace tavlo
