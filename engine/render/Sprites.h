#pragma once
// The sprite library: every sprite of assets/sprites (text pixel art and PNG files), by name.
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace tavlo {

namespace Sprites {

// The sprite called `name`. A missing name logs one error and gives a magenta checker,
// so a mistake shows on screen instead of crashing.
Sprite Get(const std::string& name);
// The sprite or none, silently.
Sprite Find(const std::string& name);
bool Has(const std::string& name);
// Names of all loaded sprites starting with `prefix`, sorted ("hero_small_run" gives run1, run2, ...).
std::vector<std::string> NamesWithPrefix(const std::string& prefix);

// Adds (or replaces) a sprite made in code.
Sprite Register(PixelImage image);
// Cuts a PNG sprite sheet into cells named prefix0, prefix1, ... left to right, top to bottom.
// Returns how many cells it added; 0 (with an error logged) when the file cannot be read.
int LoadSheet(const std::string& pngPath, int cellWidth, int cellHeight, const std::string& prefix,
              float pixelsPerUnit = 16.f);

// Loads assets/sprites now (it also happens on first use). Returns the number of problems logged.
int LoadAll();
// Forgets everything; the next use loads again (tests switch asset roots).
void Clear();

}  // namespace Sprites

}  // namespace tavlo
