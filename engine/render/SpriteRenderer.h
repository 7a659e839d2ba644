#pragma once
// Draws one sprite at its object's transform: position, rotation, scale (a negative x scale or
// the y-180 turn mirrors it), tinted by `color` times `materialColor`.
#include <string>

#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Visual.h"

namespace tavlo {

class SpriteRenderer : public ComponentOf<SpriteRenderer, Drawable>, public Visual {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(const std::string& spriteName);

  Sprite sprite;
  Color color = Color::white();
  // The material's own tint; some effects fade this one and leave `color` alone.
  Color materialColor = Color::white();
  bool flipX = false;
  bool flipY = false;

  // By name from the sprite library (a missing name shows the magenta placeholder).
  void SetSprite(const std::string& spriteName);
  const std::string& spriteName() const;

  // World-space size of the drawn sprite, scale included.
  Vector2 size() const;

  void Draw(const DrawContext& ctx) override;
  Color GetColor() const override { return color; }
  void SetColor(const Color& c) override { color = c; }
  void SetSpriteFrame(const Sprite& s) override { sprite = s; }
};

}  // namespace tavlo
