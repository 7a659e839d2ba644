/*
 * Caches one rendered text as a texture, keyed by text, size, weight and alignment, so drawing the
 * same label every frame renders it once.
 */
#include "engine/render/TextImage.h"

#include "engine/render/Fonts.h"

namespace tavlo {

SDL_Texture* TextImage::Get(Renderer& r, const std::string& t, int pixelSize, bool b, int a) {
  if (t.empty()) return nullptr;
  SDL_Texture* tex = texture.Get(r);
  if (tex && t == text && pixelSize == size && b == bold && a == align) return tex;
  texture.Reset();
  text = t;
  size = pixelSize;
  bold = b;
  align = a;
  SDL_Surface* s = Fonts::RenderLines(t, pixelSize, b, a);
  if (!s) return nullptr;
  tex = SDL_CreateTextureFromSurface(r.Sdl(), s);
  if (tex) {
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    texture.Set(r, tex, s->w, s->h);
  }
  // Freed last, because the texture's size is read from it.
  SDL_FreeSurface(s);
  return tex;
}

}  // namespace tavlo
