/*
 * Turns sprite text into RGBA images in two passes. ParsePixelArt first walks the text line by
 * line, keeping sprites as grids of characters together with the colours known at that point, then
 * hands the grids to Render, which looks up the colours and writes bytes. Pixels come last because
 * a recolor line works by swapping characters in grids above it. Problems don't stop the work:
 * they are added to the error list and parsing goes on with the next line or a default value, so
 * one bad line doesn't cost the rest of the file.
 */
#include "engine/render/PixelArt.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <map>
#include <sstream>

namespace tavlo {

// Packs the four bytes with red highest: bytes 10 20 30 FF in hex give 0x102030FF.
uint32_t PixelImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

namespace {

struct Grid {
  std::string name;
  std::vector<std::string> rows;
  float ppu = 16.f;
  float pivotX = 0.5f, pivotY = 0.5f;
  int border = 0;
  std::array<uint32_t, 256> palette{};  // snapshot at definition time
  std::array<bool, 256> known{};
  // Line of the sprite or recolor that made this grid. Render runs after parsing has ended, so its
  // messages take their position from here.
  int line = 0;
};

// Returns a view into the same text, so the result lives no longer than the text behind s.
// Removing '\r' lets files with Windows line ends parse alike.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
    // Trailing blanks leave j equal to i, and the test keeps an empty word out of the list.
    if (j > i) out.push_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

// Leaves out untouched on failure. The whole word must be hex digits, with no prefix or sign.
bool ParseHex(std::string_view s, uint32_t& out) {
  if (s.size() != 6 && s.size() != 8) return false;
  uint32_t v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 16);
  if (ec != std::errc() || p != s.data() + s.size()) return false;
  // Six digits get full alpha appended: 102030 becomes 0x102030FF. Eight digits already carry
  // their alpha.
  out = s.size() == 6 ? (v << 8) | 0xFF : v;
  return true;
}

// Succeeds only if the number uses up the whole string. Unlike ParseHex it writes out even on
// failure, so a caller that parses into a live field has to put a good value back.
bool ParseFloat(std::string_view s, float& out) {
  // from_chars for float is fine in libstdc++ 11+, but keep to strtof for portability.
  std::string tmp(s);
  char* end = nullptr;
  out = std::strtof(tmp.c_str(), &end);
  return end && *end == '\0' && !tmp.empty();
}

PixelImage Render(const Grid& g, const std::string& source, std::vector<std::string>& errors) {
  PixelImage img;
  img.name = g.name;
  img.pixelsPerUnit = g.ppu;
  img.pivotX = g.pivotX;
  img.pivotY = g.pivotY;
  img.border = g.border;
  img.height = static_cast<int>(g.rows.size());
  // The longest row sets the width; shorter ones are filled up on the right.
  for (const auto& r : g.rows) img.width = std::max(img.width, static_cast<int>(r.size()));
  if (img.width == 0 || img.height == 0) {
    errors.push_back(source + ":" + std::to_string(g.line) + ": sprite '" + g.name + "' has no pixels");
    // A grid without rows still yields one image, the checker under the sprite's name.
    PixelImage ph = MakePlaceholderImage(g.name);
    return ph;
  }
  bool ragged = false, unknown = false;
  // Zero is transparent, so the missing end of a short row needs no further writing.
  img.rgba.assign(static_cast<size_t>(img.width) * img.height * 4, 0);
  for (int y = 0; y < img.height; ++y) {
    const std::string& row = g.rows[y];
    if (static_cast<int>(row.size()) != img.width) ragged = true;
    for (int x = 0; x < static_cast<int>(row.size()); ++x) {
      const unsigned char c = static_cast<unsigned char>(row[x]);
      uint32_t v = 0;
      if (c == '.') {
        v = 0;
      } else if (g.known[c]) {
        v = g.palette[c];
      } else {
        unknown = true;
        // Opaque magenta. The flag is reported once after the loops, however many pixels are
        // affected.
        v = 0xFF00FFFF;
      }
      // Four bytes per pixel, row after row: in an image 8 wide, x=2 y=1 starts at (8 + 2) * 4 =
      // 40.
      uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
      p[0] = (v >> 24) & 0xFF;
      p[1] = (v >> 16) & 0xFF;
      p[2] = (v >> 8) & 0xFF;
      p[3] = v & 0xFF;
    }
  }
  if (ragged)
    errors.push_back(source + ":" + std::to_string(g.line) + ": sprite '" + g.name +
                     "' has rows of different lengths (short rows padded with transparency)");
  if (unknown)
    errors.push_back(source + ":" + std::to_string(g.line) + ": sprite '" + g.name +
                     "' uses a character with no colour (drawn magenta)");
  return img;
}

}  // namespace

PixelArtFile ParsePixelArt(std::string_view text, const std::string& source) {
  PixelArtFile out;
  std::array<uint32_t, 256> palette{};
  std::array<bool, 256> known{};
  std::vector<Grid> grids;
  std::map<std::string, size_t> byName;
  Grid* open = nullptr;
  int lineNo = 0;

  auto error = [&](const std::string& msg) {
    out.errors.push_back(source + ":" + std::to_string(lineNo) + ": " + msg);
  };
  // Keeps byName and grids in step. A repeated name overwrites its old slot, so indices already
  // handed out stay right and the image keeps its first position in the output.
  auto addGrid = [&](Grid g) {
    auto it = byName.find(g.name);
    if (it != byName.end()) {
      error("sprite '" + g.name + "' defined twice; the later one is kept");
      grids[it->second] = std::move(g);
    } else {
      // The name and index are recorded before the move below empties g.
      byName[g.name] = grids.size();
      grids.push_back(std::move(g));
    }
  };

  size_t pos = 0;
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view raw = text.substr(pos, nl - pos);
    pos = nl + 1;
    // For "end\n" the second round starts at pos 4, equal to the size, and finds an empty rest.
    // Stopping here keeps that from counting as a blank line.
    if (nl == text.size() && raw.empty()) break;  // the end after a final newline
    ++lineNo;
    // Grid rows are trimmed as well, so transparent edges have to be written as '.', not as
    // spaces.
    std::string_view line = Trim(raw);

    if (open) {
      if (line == "end") {
        open = nullptr;
        continue;
      }
      // A row that starts with '#' is skipped as a comment, which is why '#' is refused as a
      // colour name below.
      if (!line.empty() && line.front() == '#') continue;
      if (line.empty()) {
        error("blank line inside sprite '" + open->name + "' (missing 'end'?)");
        // The rows read so far are kept. Later rows are then read as top-level lines and reported
        // as unknown.
        open = nullptr;
        continue;
      }
      open->rows.emplace_back(line);
      continue;
    }
    if (line.empty() || line.front() == '#') continue;

    // The line is trimmed and not empty, so there is at least one word and w[0] exists.
    auto w = Words(line);
    if (w[0] == "color") {
      uint32_t v = 0;
      if (w.size() < 3 || w[1].size() != 1 || w[1] == "." || w[1] == "#" || !ParseHex(w[2], v)) {
        error("bad colour line, expected: color C RRGGBB[AA]");
        continue;
      }
      const unsigned char c = static_cast<unsigned char>(w[1][0]);
      palette[c] = v;
      known[c] = true;
    } else if (w[0] == "sprite") {
      if (w.size() < 2) {
        error("sprite without a name");
        continue;
      }
      Grid g;
      g.name = std::string(w[1]);
      g.palette = palette;
      g.known = known;
      g.line = lineNo;
      for (size_t i = 2; i < w.size(); ++i) {
        std::string_view kv = w[i];
        auto eq = kv.find('=');
        // Without '=' eq is npos: the key becomes the whole word and the value is empty, which
        // ParseFloat rejects.
        std::string_view key = kv.substr(0, eq), val = eq == std::string_view::npos ? "" : kv.substr(eq + 1);
        if (key == "ppu") {
          if (!ParseFloat(val, g.ppu) || g.ppu <= 0) {
            error("bad ppu in sprite '" + g.name + "'");
            // ParseFloat may have stored 0 or a negative number here, so the default is restored.
            g.ppu = 16.f;
          }
        } else if (key == "pivot") {
          auto comma = val.find(',');
          if (comma == std::string_view::npos || !ParseFloat(val.substr(0, comma), g.pivotX) ||
              !ParseFloat(val.substr(comma + 1), g.pivotY)) {
            error("bad pivot in sprite '" + g.name + "', expected pivot=x,y");
            // Both are reset, since x may have parsed before y failed.
            g.pivotX = g.pivotY = 0.5f;
          }
        } else if (key == "border") {
          // Parsed into a local so that a bad value leaves g.border as it was. Fractions are cut:
          // 4.7 gives 4.
          float b = 0.f;
          if (!ParseFloat(val, b) || b < 0.f || b > 1000.f) error("bad border in sprite '" + g.name + "'");
          else g.border = static_cast<int>(b);
        } else {
          error("unknown sprite option '" + std::string(key) + "'");
        }
      }
      addGrid(std::move(g));
      // Looked up by name because a redefinition lands in an older slot, not at the back. The
      // pointer stays valid because no grid is added until the sprite is closed.
      open = &grids[byName[std::string(w[1])]];
    } else if (w[0] == "recolor") {
      if (w.size() < 3) {
        error("bad recolor line, expected: recolor FROM TO A=B ...");
        continue;
      }
      std::string from(w[1]), to(w[2]);
      std::array<char, 256> map{};
      // Starts as the identity, so characters without a swap stay as they are. Each character is
      // looked up once, so R=W W=R exchanges the two.
      for (int c = 0; c < 256; ++c) map[c] = static_cast<char>(c);
      bool ok = true;
      for (size_t i = 3; i < w.size(); ++i) {
        if (w[i].size() != 3 || w[i][1] != '=') {
          error("bad swap '" + std::string(w[i]) + "', expected A=B");
          ok = false;
          break;
        }
        map[static_cast<unsigned char>(w[i][0])] = w[i][2];
      }
      if (!ok) continue;
      const bool prefix = !from.empty() && from.back() == '*';
      if (prefix != (!to.empty() && to.back() == '*')) {
        error("recolor: use a '*' on both names or on neither");
        continue;
      }
      if (prefix) {
        from.pop_back();
        to.pop_back();
      }
      // Copies are collected first: adding to grids inside the loop could move its storage under
      // g, and new copies could match the same line again.
      std::vector<Grid> made;
      for (const Grid& g : grids) {
        const bool match = prefix ? g.name.rfind(from, 0) == 0 : g.name == from;
        if (!match) continue;
        Grid copy = g;
        // With hero_big_* to hero_fire_*, hero_big_run loses its 9-character prefix and becomes
        // hero_fire_run.
        copy.name = prefix ? to + g.name.substr(from.size()) : to;
        copy.line = lineNo;
        // The current palette gives the swapped-in colours their values.
        for (int c = 0; c < 256; ++c)
          if (known[c]) {
            // A colour redefined since the source sprite takes its newer value in the copy, while
            // the source keeps its own snapshot.
            copy.palette[c] = palette[c];
            copy.known[c] = true;
          }
        for (auto& row : copy.rows)
          for (auto& ch : row) ch = map[static_cast<unsigned char>(ch)];
        made.push_back(std::move(copy));
      }
      if (made.empty()) error("recolor: no sprite named '" + std::string(w[1]) + "' above this line");
      for (auto& g : made) addGrid(std::move(g));
    } else {
      error("unknown line '" + std::string(w[0]) + "'");
    }
  }
  if (open) error("sprite '" + open->name + "' has no 'end'");

  out.images.reserve(grids.size());
  // Render's messages follow the parser's, so the error list isn't strictly in line order.
  for (const Grid& g : grids) out.images.push_back(Render(g, source, out.errors));
  return out;
}

PixelImage MakePlaceholderImage(const std::string& name, int width, int height) {
  PixelImage img;
  img.name = name;
  // Sizes below 1 are raised to 1, so the image has at least one pixel.
  img.width = std::max(1, width);
  img.height = std::max(1, height);
  img.placeholder = true;
  img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      // Integer division numbers the cells: x=5 y=2 is cell 1,0 with an odd sum, so black; x=5 y=5
      // is cell 1,1, so magenta.
      const bool magenta = ((x / 4) + (y / 4)) % 2 == 0;
      uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
      p[0] = magenta ? 255 : 0;
      p[1] = 0;
      p[2] = magenta ? 255 : 0;
      p[3] = 255;
    }
  return img;
}

PixelImage Upscale(const PixelImage& image, int factor) {
  if (factor <= 1) return image;
  PixelImage out = image;
  out.width = image.width * factor;
  out.height = image.height * factor;
  // Density grows with the size, so the world size stays: 16 pixels at 16 per unit and 48 at 48
  // both span one unit.
  out.pixelsPerUnit = image.pixelsPerUnit * factor;
  out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      // Integer division repeats source pixels: with factor 3, columns 0 to 2 read source column
      // 0.
      const uint8_t* s = &image.rgba[(static_cast<size_t>(y / factor) * image.width + x / factor) * 4];
      uint8_t* d = &out.rgba[(static_cast<size_t>(y) * out.width + x) * 4];
      d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = s[3];
    }
  return out;
}

}  // namespace tavlo
