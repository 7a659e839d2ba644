/*
 * Draws a label centred on its object, rendering the font near its on-screen size instead of
 * scaling a texture; the object's rotation is not used.
 */
#include "engine/render/TextMesh.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Fonts.h"

namespace tavlo {

void TextMesh::Draw(const DrawContext& ctx) {
  if (text.empty() || color.a <= 0) return;
  const Vector3 s = transform().lossyScale();
  const float linePixels = characterSize * std::fabs(s.y) * ctx.pixelsPerUnit;
  if (linePixels < 1.f) return;
  // With characterSize 0.4, scale 1 and 50 pixels per unit, a line is 20 pixels and the font size
  // 16.
  const int fontSize = std::clamp(static_cast<int>(linePixels * 0.8f), 6, 160);
  SDL_Texture* tex = image.Get(ctx.renderer, text, fontSize, bold, 1);
  if (!tex) return;
  const Vector3 p = transform().position();
  const SDL_FPoint at = ctx.ToPixel({p.x, p.y});
  const float w = static_cast<float>(image.width()), h = static_cast<float>(image.height());
  ctx.renderer.DrawTexture(tex, nullptr, SDL_FRect{at.x - w * 0.5f, at.y - h * 0.5f, w, h}, color);
}

}  // namespace tavlo
