#pragma once
// Our sprites are pixel art kept as text: a palette of one-character colour names and
// grids of those characters. This turns such text into RGBA images.
//
//   # comment
//   color K 101010          one character, RRGGBB or RRGGBBAA ('.' is always transparent)
//   sprite coin ppu=16 pivot=0.5,0.5 border=4   (border: pixels kept unscaled at each edge
//                                               when UI stretches the sprite, 0 = plain stretch)
//   ..KKKK..
//   .KYYYYK.
//   end
//   recolor hero_big_* hero_fire_* R=W B=R   copy sprites (a name or a prefix*) with colours swapped
//
// pivot is measured from the left and from the bottom, in 0..1; ppu is pixels per world unit.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

struct PixelImage {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // row-major, top row first, 4 bytes per pixel in R,G,B,A order
  float pixelsPerUnit = 16.f;
  float pivotX = 0.5f;
  float pivotY = 0.5f;
  int border = 0;
  bool placeholder = false;  // the magenta checker that stands in for a missing sprite

  // 0xRRGGBBAA of one pixel; 0 outside the image.
  uint32_t At(int x, int y) const;
};

struct PixelArtFile {
  std::vector<PixelImage> images;
  std::vector<std::string> errors;  // "file:line: message", one per problem found
};

PixelArtFile ParsePixelArt(std::string_view text, const std::string& sourceName);

// Magenta and black checker in 4x4 cells: impossible to miss on screen.
PixelImage MakePlaceholderImage(const std::string& name, int width = 16, int height = 16);

// Nearest-neighbour enlargement by a whole factor (UI pieces drawn crisp at screen size).
PixelImage Upscale(const PixelImage& image, int factor);

}  // namespace tavlo
