#include "engine/ui/Text.h"

#include "engine/render/Colors.h"

namespace tavlo {

void Text::DrawUI(Renderer& r, const UIRect& rect, const Color& tint) {
  const Color c = Multiply(color, tint);
  if (text.empty() || c.a <= 0) return;
  const int a = static_cast<int>(alignment);
  const int h = a % 3, v = a / 3;  // horizontal 0 left 1 centre 2 right; vertical 0 top 1 middle 2 bottom
  SDL_Texture* tex = image.Get(r, text, fontSize, bold, h);
  if (!tex) return;
  const SDL_FRect box = ToPixels(rect);
  const float w = static_cast<float>(image.width()), th = static_cast<float>(image.height());
  const float x = h == 0 ? box.x : h == 1 ? box.x + (box.w - w) * 0.5f : box.x + box.w - w;
  const float y = v == 0 ? box.y : v == 1 ? box.y + (box.h - th) * 0.5f : box.y + box.h - th;
  r.DrawTexture(tex, nullptr, SDL_FRect{x, y, w, th}, c);
}

}  // namespace tavlo
