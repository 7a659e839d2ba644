#pragma once
// Rendered text kept as a texture until the text, size or style changes.
#include <string>

#include "engine/render/OwnedTexture.h"
#include "engine/render/Renderer.h"

namespace tavlo {

class TextImage {
 public:
  // The texture (white, to be tinted) for this text, made again only when something changed.
  // None for empty text or when no font is available.
  SDL_Texture* Get(Renderer& r, const std::string& text, int pixelSize, bool bold, int align);
  int width() const { return texture.width; }
  int height() const { return texture.height; }

 private:
  OwnedTexture texture;
  std::string text;
  int size = 0;
  bool bold = false;
  int align = 0;
};

}  // namespace tavlo
