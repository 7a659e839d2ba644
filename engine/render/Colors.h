#pragma once
// Helpers between our Color (floats 0..1) and SDL's bytes.
#include <SDL.h>

#include <algorithm>
#include <cstdint>

#include "engine/core/Math.h"

namespace tavlo {

// From 0xRRGGBB plus an alpha in 0..1.
constexpr Color ColorFromHex(uint32_t rgb, float alpha = 1.f) {
  return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, alpha};
}
inline uint8_t ColorByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
inline SDL_Color ToSdlColor(const Color& c) { return {ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a)}; }
inline Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace tavlo
