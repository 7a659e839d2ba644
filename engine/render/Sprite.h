#pragma once
// A sprite is shared, immutable art: pixels plus where its pivot is and how many pixels
// make one world unit. The texture is made on first draw by whichever renderer draws it.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/PixelArt.h"

struct SDL_Texture;

namespace tavlo {

struct SpriteAsset {
  PixelImage image;
  // Texture cache owned by the renderer that made it; `textureOwner` is that renderer's
  // generation so a texture of a closed renderer is never used.
  mutable SDL_Texture* texture = nullptr;
  mutable uint64_t textureOwner = 0;

  const std::string& Name() const { return image.name; }
  int Width() const { return image.width; }
  int Height() const { return image.height; }
  float WorldWidth() const { return image.width / image.pixelsPerUnit; }
  float WorldHeight() const { return image.height / image.pixelsPerUnit; }
  bool IsPlaceholder() const { return image.placeholder; }
};

using Sprite = std::shared_ptr<const SpriteAsset>;

}  // namespace tavlo
