#pragma once
// A small PNG of w x h in one colour (r, g, b), made by the image library: picture replies for the scripted
// server and input for the decoder.
#include <SDL.h>
#include <SDL_image.h>

#include <string>

namespace tavlo::test {

inline std::string Png(int w, int h, Uint8 r = 200, Uint8 g = 40, Uint8 b = 30) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
  std::string out(1 << 18, '\0');
  SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
  IMG_SavePNG_RW(s, rw, 0);
  out.resize(static_cast<size_t>(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return out;
}

}  // namespace tavlo::test
