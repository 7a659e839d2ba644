#pragma once
// A texture a component made for itself (rendered text). Copies start empty, so an
// instantiated copy makes its own; the texture is freed only by the renderer that made it.
#include <SDL.h>

#include <cstdint>

namespace tavlo {

class Renderer;

class OwnedTexture {
 public:
  OwnedTexture() = default;
  OwnedTexture(const OwnedTexture&) {}
  OwnedTexture& operator=(const OwnedTexture&) {
    Reset();
    return *this;
  }
  ~OwnedTexture() { Reset(); }

  // The texture if it was made by `r` (and is still alive), else none.
  SDL_Texture* Get(const Renderer& r) const;
  // Takes ownership of a texture made on `r`.
  void Set(const Renderer& r, SDL_Texture* t, int width, int height);
  void Reset();
  int width = 0, height = 0;

 private:
  SDL_Texture* texture = nullptr;
  uint64_t owner = 0;
};

}  // namespace tavlo
