/*
 * Turns an object's world matrix and a sprite into one draw call. Draw combines the two tints and
 * hands the matrix to DrawSpriteAt, which splits it into scale, mirror and angle, because the
 * renderer takes a rectangle, a rotation and flip flags rather than a matrix.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Colors.h"
#include "engine/render/Sprites.h"

namespace tavlo {

SpriteRenderer::SpriteRenderer(const std::string& spriteName) { SetSprite(spriteName); }

void SpriteRenderer::SetSprite(const std::string& name) { sprite = Sprites::Get(name); }

const std::string& SpriteRenderer::spriteName() const {
  // Static because the method returns a reference, which must outlive the call.
  static const std::string none;
  return sprite ? sprite->Name() : none;
}

Vector2 SpriteRenderer::size() const {
  if (!sprite || !gameObject()) return {};
  const Vector3 s = transform().lossyScale();
  return {sprite->WorldWidth() * std::fabs(s.x), sprite->WorldHeight() * std::fabs(s.y)};
}

void DrawSpriteAt(const DrawContext& ctx, const SpriteAsset& sprite, const Affine2& m, bool flipX, bool flipY,
                  const Color& tint) {
  const float sx = std::sqrt(m.a * m.a + m.b * m.b);
  const float sy = std::sqrt(m.c * m.c + m.d * m.d);
  if (sx <= 0.f || sy <= 0.f || tint.a <= 0.f) return;
  const bool mirrored = m.Determinant() < 0.f;
  // With a mirror, measure the angle on the flipped x axis and flip the image instead.
  const float angle = mirrored ? std::atan2(-m.b, -m.a) : std::atan2(m.b, m.a);
  // Two mirrors cancel: a negative x scale together with flipX draws the image unflipped.
  const bool hflip = mirrored != flipX;
  const float w = sprite.WorldWidth() * sx * ctx.pixelsPerUnit;
  const float h = sprite.WorldHeight() * sy * ctx.pixelsPerUnit;
  const SDL_FPoint origin = ctx.ToPixel({m.tx, m.ty});
  // w + h is never less than the diagonal, so it covers the image at any rotation about a pivot
  // inside it.
  if (!ctx.Visible(origin, w + h)) return;
  const float px = hflip ? 1.f - sprite.image.pivotX : sprite.image.pivotX;
  const float py = flipY ? sprite.image.pivotY : 1.f - sprite.image.pivotY;  // from the top
  const SDL_FPoint center{px * w, py * h};
  const SDL_FRect dst{origin.x - center.x, origin.y - center.y, w, h};
  int flip = SDL_FLIP_NONE;
  if (hflip) flip |= SDL_FLIP_HORIZONTAL;
  if (flipY) flip |= SDL_FLIP_VERTICAL;
  // Negated because world angles grow counter-clockwise with y up, while SDL turns clockwise. Tiny
  // angles become exactly 0.
  const double degrees = -angle * 180.0 / 3.14159265358979;
  ctx.renderer.DrawSprite(sprite, dst, std::fabs(degrees) < 1e-4 ? 0.0 : degrees, &center,
                          static_cast<SDL_RendererFlip>(flip), tint);
}

void SpriteRenderer::Draw(const DrawContext& ctx) {
  if (!sprite) return;
  DrawSpriteAt(ctx, *sprite, transform().worldMatrix(), flipX, flipY, Multiply(color, materialColor));
}

}  // namespace tavlo
