#pragma once
// Something drawn with a tint and maybe a sprite: sprite renderers, UI images and texts, skeletons.
// Animators and colour tweens work through this, whatever the kind.
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace tavlo {

class Visual {
 public:
  virtual ~Visual() = default;
  virtual Color GetColor() const = 0;
  virtual void SetColor(const Color& c) = 0;
  // Animation frames; kinds without a sprite ignore it.
  virtual void SetSpriteFrame(const Sprite& /*sprite*/) {}
};

}  // namespace tavlo
