#pragma once
// Records of a tilemap as the pixel-art editor PyxelEdit exports it (JSON: map size, tile size,
// layers of tiles). The running game reads none of this; level tools may use it as an import format.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"

namespace tavlo::Velkora {

struct TileRefs {
  int rot = 0;   // rotation step
  int tile = 0;  // tile number in the tile set
  bool flipX = false;
  int y = 0;
  int index = 0;  // position in the layer
  int x = 0;
};

struct LayerRefs {
  std::string name;
  int number = 0;
  std::vector<TileRefs> tiles;
};

struct PyxelEditTilemap {
  int tileswide = 0, tileshigh = 0;    // map size in tiles
  int tilewidth = 0, tileheight = 0;  // tile size in pixels
  std::vector<LayerRefs> layers;

  // Reads an export; missing members keep their defaults. nullopt (logged) when the text is not
  // a JSON object.
  static std::optional<PyxelEditTilemap> Parse(const std::string& text);
};

class PyxelEdit : public ComponentOf<PyxelEdit> {
 public:
  Vector2 sliceOffset;
  Vector2 slicePadding;
  int orderInLayer = -10;
  int layerDistance = 10;
  std::string tilemapJSON;  // the export's text
};

}  // namespace tavlo::Velkora
