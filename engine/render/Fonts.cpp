/*
 * Opens fonts on demand, measures text and renders it to a surface. Get starts SDL_ttf when needed
 * and keeps fonts in a shared cache keyed by size and weight. Measure and RenderLines both go
 * through Get and SplitLines and space rows by the font's line skip, so they count rows alike. The
 * cache owns the fonts, so callers must not close them.
 */
#include "engine/render/Fonts.h"

#include <cstdlib>

#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/Log.h"

namespace tavlo {

namespace {
struct FontCache {
  std::map<std::pair<int, bool>, TTF_Font*> fonts;
  // Shared by both failures in Get: once either has been logged, neither is logged again.
  bool reported = false;
};
FontCache& Cache() {
  // Open for the whole run and never destroyed: static destruction would drop the fonts
  // while SDL_ttf may already be gone.
  static FontCache* cache = new FontCache();
  return *cache;
}

// Empty lines are kept: "a\n\nb" gives three entries, a trailing newline adds an empty last one,
// and empty text gives one empty entry.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t nl = text.find('\n', start);
    lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}
}  // namespace

namespace Fonts {

TTF_Font* Get(int pixelSize, bool bold) {
  pixelSize = std::max(1, pixelSize);
  auto key = std::make_pair(pixelSize, bold);
  auto it = Cache().fonts.find(key);
  if (it != Cache().fonts.end()) return it->second;
  if (!TTF_WasInit()) {
    if (TTF_Init() != 0) {
      if (!Cache().reported) Log::Error(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
      Cache().reported = true;
      return nullptr;
    }
    // Close the fonts and the font library at exit, so the text shaper's caches are released.
    static bool registered = false;
    if (!registered) {
      registered = true;
      std::atexit([] {
        CloseAll();
        if (TTF_WasInit()) TTF_Quit();
      });
    }
  }
  TTF_Font* f = TTF_OpenFont(bold ? kBoldPath : kRegularPath, pixelSize);
  if (!f && !Cache().reported) {
    Log::Error(std::string("text: cannot open the font: ") + TTF_GetError());
    Cache().reported = true;
  }
  // A null font is stored as well, so a file that failed to open is not tried again on every call.
  Cache().fonts[key] = f;
  return f;
}

SDL_Point Measure(const std::string& text, int pixelSize, bool bold) {
  TTF_Font* f = Get(pixelSize, bold);
  if (!f || text.empty()) return {0, 0};
  int width = 0, lines = 0;
  for (const std::string& line : SplitLines(text)) {
    int w = 0, h = 0;
    if (!line.empty()) TTF_SizeUTF8(f, line.c_str(), &w, &h);
    width = std::max(width, w);
    ++lines;
  }
  return {width, lines * TTF_FontLineSkip(f)};
}

SDL_Surface* RenderLines(const std::string& text, int pixelSize, bool bold, int align) {
  TTF_Font* f = Get(pixelSize, bold);
  if (!f || text.empty()) return nullptr;
  const std::vector<std::string> lines = SplitLines(text);
  std::vector<SDL_Surface*> parts;
  int width = 0;
  const int skip = TTF_FontLineSkip(f);
  for (const std::string& line : lines) {
    SDL_Surface* s = line.empty() ? nullptr : TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (s) width = std::max(width, s->w);
    // Nulls are kept so that the index in parts stays the row number; an empty line then leaves a
    // blank row in the output.
    parts.push_back(s);
  }
  SDL_Surface* out = nullptr;
  if (width > 0) out = SDL_CreateRGBSurfaceWithFormat(0, width, skip * static_cast<int>(lines.size()), 32,
                                                      SDL_PIXELFORMAT_RGBA32);
  if (out) {
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    for (size_t i = 0; i < parts.size(); ++i) {
      if (!parts[i]) continue;
      int x = 0;
      if (align == 1) x = (width - parts[i]->w) / 2;
      if (align == 2) x = width - parts[i]->w;
      SDL_Rect dst{x, static_cast<int>(i) * skip, parts[i]->w, parts[i]->h};
      SDL_SetSurfaceBlendMode(parts[i], SDL_BLENDMODE_NONE);
      SDL_BlitSurface(parts[i], nullptr, out, &dst);
    }
  }
  for (SDL_Surface* s : parts)
    if (s) SDL_FreeSurface(s);
  return out;
}

// Pointers handed out by Get dangle after this. Clearing the map lets a later Get open the fonts
// afresh.
void CloseAll() {
  for (auto& [key, f] : Cache().fonts)
    if (f) TTF_CloseFont(f);
  Cache().fonts.clear();
}

}  // namespace Fonts

}  // namespace tavlo
