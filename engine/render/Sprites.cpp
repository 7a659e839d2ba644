/*
 * Keeps one shared table of sprites by name, filled from the sprites folder on first use. Lookups
 * and additions go through EnsureLoaded first, and Make wraps pixel data into the shared asset
 * that callers hold. Nothing here locks the table, so calls from several threads need their own
 * ordering.
 */
#include "engine/render/Sprites.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/Assets.h"
#include "engine/core/Log.h"

namespace tavlo {

namespace {

struct Library {
  bool loaded = false;
  std::unordered_map<std::string, Sprite> byName;
  // Names already logged by Get, so that each is reported once until Register or Clear removes it.
  std::unordered_set<std::string> reportedMissing;
};

Library& Lib() {
  static Library lib;
  return lib;
}

Sprite Make(PixelImage image) {
  auto asset = std::make_shared<SpriteAsset>();
  asset->image = std::move(image);
  return asset;
}

// Copies one cell of a surface into tightly packed RGBA bytes. The cell must lie inside the
// surface, since the row copy checks no bounds; on a failed conversion `out` is left as it was.
bool ImageFromSurface(SDL_Surface* src, const SDL_Rect& cell, PixelImage& out) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return false;
  out.width = cell.w;
  out.height = cell.h;
  out.rgba.resize(static_cast<size_t>(cell.w) * cell.h * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < cell.h; ++y) {
    // Rows are found through pitch, not width * 4, because SDL may pad the end of a row.
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + (cell.y + y) * rgba->pitch + cell.x * 4;
    std::copy(row, row + cell.w * 4, out.rgba.begin() + static_cast<ptrdiff_t>(y) * cell.w * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

int LoadFolder() {
  int problems = 0;
  for (const std::string& path : Assets::ListFiles("sprites", ".txt")) {
    std::string text;
    if (!Assets::ReadText(path, text)) {
      Log::Error("sprites: cannot read " + path);
      ++problems;
      continue;
    }
    PixelArtFile file = ParsePixelArt(text, std::filesystem::path(path).filename().string());
    for (const std::string& e : file.errors) Log::Error("sprites: " + e);
    // Each parse error counts as a problem, yet the images the parser did return from that file
    // are still added.
    problems += static_cast<int>(file.errors.size());
    for (PixelImage& img : file.images) {
      // Copied first, because moving the image into Make takes its name along.
      std::string name = img.name;
      Lib().byName[name] = Make(std::move(img));
    }
  }
  for (const std::string& path : Assets::ListFiles("sprites", ".png")) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
      Log::Error("sprites: cannot load " + path + ": " + IMG_GetError());
      ++problems;
      continue;
    }
    PixelImage img;
    img.name = std::filesystem::path(path).stem().string();
    if (ImageFromSurface(s, SDL_Rect{0, 0, s->w, s->h}, img)) Lib().byName[img.name] = Make(std::move(img));
    SDL_FreeSurface(s);
  }
  return problems;
}

void EnsureLoaded() {
  if (Lib().loaded) return;
  // Set before loading, so a folder with problems is not read again on every lookup; Clear resets
  // it.
  Lib().loaded = true;
  LoadFolder();
}

}  // namespace

namespace Sprites {

Sprite Get(const std::string& name) {
  EnsureLoaded();
  auto it = Lib().byName.find(name);
  if (it != Lib().byName.end()) return it->second;
  if (Lib().reportedMissing.insert(name).second) Log::Error("sprites: no sprite named '" + name + "'");
  // One shared placeholder per missing name, so later lookups are cheap and identical.
  Sprite ph = Make(MakePlaceholderImage(name));
  Lib().byName[name] = ph;
  return ph;
}

Sprite Find(const std::string& name) {
  EnsureLoaded();
  auto it = Lib().byName.find(name);
  // Get stores placeholders in the same table, so they have to be filtered out here to count as
  // missing.
  if (it == Lib().byName.end() || it->second->IsPlaceholder()) return nullptr;
  return it->second;
}

bool Has(const std::string& name) { return Find(name) != nullptr; }

std::vector<std::string> NamesWithPrefix(const std::string& prefix) {
  EnsureLoaded();
  std::vector<std::string> names;
  // rfind with position 0 can match only at the start, which makes it a prefix test.
  for (const auto& [name, sprite] : Lib().byName)
    if (!sprite->IsPlaceholder() && name.rfind(prefix, 0) == 0) names.push_back(name);
  // The map has no order of its own. This is plain text order, so "run10" comes before "run2".
  std::sort(names.begin(), names.end());
  return names;
}

Sprite Register(PixelImage image) {
  // The folder is loaded first; otherwise a later first load could overwrite the sprite registered
  // here.
  EnsureLoaded();
  std::string name = image.name;
  Sprite s = Make(std::move(image));
  Lib().byName[name] = s;
  Lib().reportedMissing.erase(name);
  return s;
}

int LoadSheet(const std::string& pngPath, int cellWidth, int cellHeight, const std::string& prefix,
              float pixelsPerUnit) {
  EnsureLoaded();
  if (cellWidth <= 0 || cellHeight <= 0) {
    Log::Error("sprites: bad cell size for sheet " + pngPath);
    return 0;
  }
  SDL_Surface* s = IMG_Load(pngPath.c_str());
  if (!s) {
    Log::Error("sprites: cannot load sheet " + pngPath + ": " + IMG_GetError());
    return 0;
  }
  int n = 0;
  // Only whole cells are cut: a sheet 100 pixels wide with 32-pixel cells gives columns at 0, 32
  // and 64, and the last 4 pixels are dropped.
  for (int y = 0; y + cellHeight <= s->h; y += cellHeight)
    for (int x = 0; x + cellWidth <= s->w; x += cellWidth) {
      PixelImage img;
      img.name = prefix + std::to_string(n);
      img.pixelsPerUnit = pixelsPerUnit;
      if (!ImageFromSurface(s, SDL_Rect{x, y, cellWidth, cellHeight}, img)) continue;
      Lib().byName[img.name] = Make(std::move(img));
      ++n;
    }
  SDL_FreeSurface(s);
  return n;
}

int LoadAll() {
  // Marks the library loaded so the next lookup does not read the folder again. Unlike
  // EnsureLoaded, each call here reads it anew.
  Lib().loaded = true;
  return LoadFolder();
}

// Sprites already handed out stay alive through their shared pointers.
void Clear() { Lib() = Library{}; }

}  // namespace Sprites

}  // namespace tavlo
