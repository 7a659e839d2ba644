#pragma once
// Text through SDL2_ttf with the DejaVu fonts Debian ships.
#include <SDL.h>

#include <string>

#include "engine/render/Colors.h"

struct _TTF_Font;

namespace tavlo {

namespace Fonts {

inline constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The font at a pixel size, opened once; none (logged once) when the font file is missing.
_TTF_Font* Get(int pixelSize, bool bold);

// Text as a white RGBA surface (tint it when drawing); '\n' breaks lines, `align` 0 left,
// 1 centre, 2 right. None for empty text or when no font is available. Caller frees.
SDL_Surface* RenderLines(const std::string& text, int pixelSize, bool bold, int align);

// Width and height in pixels the text would take.
SDL_Point Measure(const std::string& text, int pixelSize, bool bold);

// Closes every font (end of run).
void CloseAll();

}  // namespace Fonts

}  // namespace tavlo
