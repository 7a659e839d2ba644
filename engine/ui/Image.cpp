/*
 * Draws a sprite or plain colour into a rectangle in one of three ways. DrawUI first shrinks the
 * rectangle to the sprite's aspect if asked, then takes the filled, plain colour, sliced or
 * stretched path. Rectangles stay y up until ToPixels, while sprite regions are y down, so
 * vertical steps run in opposite directions.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/render/Colors.h"
#include "engine/render/Sprites.h"

namespace tavlo {

Image::Image(const std::string& spriteName) { SetSprite(spriteName); }

void Image::SetSprite(const std::string& name) { sprite = Sprites::Get(name); }

// NaN needs its own test, because std::clamp would pass it through.
void Image::SetFillAmount(float v) { fillAmount_ = std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f); }

void Image::DrawUI(Renderer& r, const UIRect& rectIn, const Color& tint) {
  const Color c = Multiply(color, tint);
  if (c.a <= 0 || rectIn.width <= 0 || rectIn.height <= 0) return;
  UIRect rect = rectIn;
  if (preserveAspect && sprite && sprite->Height() > 0) {
    const float aspect = static_cast<float>(sprite->Width()) / sprite->Height();
    // The longer side is cut and the rest centred: a 32x16 sprite in a 100x100 rectangle becomes
    // 100x50, moved up by 25.
    if (rect.width / rect.height > aspect) {
      const float w = rect.height * aspect;
      rect.x += (rect.width - w) * 0.5f;
      rect.width = w;
    } else {
      const float h = rect.width / aspect;
      rect.y += (rect.height - h) * 0.5f;
      rect.height = h;
    }
  }
  if (type == Type::Filled) {
    const float f = fillAmount_;
    if (f <= 0) return;
    SDL_Rect src{0, 0, sprite ? sprite->Width() : 1, sprite ? sprite->Height() : 1};
    UIRect part = rect;
    if (fillMethod == FillMethod::Horizontal) {
      part.width = rect.width * f;
      // Source and target are cut by the same fraction, so the sprite is revealed, not squeezed.
      // At 0.25, a 20-pixel sprite over 200 pixels shows 5 columns across 50.
      const int sw = static_cast<int>(std::round(src.w * f));
      if (fillOrigin == 1) {
        part.x = rect.x + rect.width - part.width;
        src.x = src.w - sw;
      }
      src.w = std::max(1, sw);
    } else {
      part.height = rect.height * f;
      const int sh = static_cast<int>(std::round(src.h * f));
      if (fillOrigin == 1) part.y = rect.y + rect.height - part.height;
      else src.y = src.h - sh;  // from the bottom: the lower rows of the sprite (y down)
      src.h = std::max(1, sh);
    }
    if (sprite) r.DrawSpriteRegion(*sprite, src, ToPixels(part), c);
    else r.FillRect(ToPixels(part), c);
    return;
  }
  if (!sprite) {
    r.FillRect(ToPixels(rect), c);
    return;
  }
  const int b = sprite->image.border;
  // The borders must leave a middle part in both directions; otherwise the sprite is stretched
  // whole.
  if (type == Type::Sliced && b > 0 && 2 * b < sprite->Width() && 2 * b < sprite->Height()) {
    const SDL_FRect d = ToPixels(rect);
    // Capped at half the target so opposite borders never overlap: a border of 4 at scale 3 wants
    // 12 pixels, but a target 16 high allows 8.
    const float bs = std::min({b * sliceScale, d.w * 0.5f, d.h * 0.5f});
    const int w = sprite->Width(), h = sprite->Height();
    const int sx[4] = {0, b, w - b, w}, sy[4] = {0, b, h - b, h};
    const float dx[4] = {d.x, d.x + bs, d.x + d.w - bs, d.x + d.w};
    const float dy[4] = {d.y, d.y + bs, d.y + d.h - bs, d.y + d.h};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        const SDL_Rect src{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
        const SDL_FRect dst{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
        // The middle pieces have no size left when the cap applies, so they are skipped.
        if (src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0) r.DrawSpriteRegion(*sprite, src, dst, c);
      }
    return;
  }
  r.DrawSprite(*sprite, ToPixels(rect), 0.0, nullptr, SDL_FLIP_NONE, c);
}

}  // namespace tavlo
