/*
 * Builds map, layer and tile records from an export's text, in the order they are listed. Only
 * text that is not a JSON object fails the parse; further down, an unusable value leaves its
 * default and a list entry that is not an object is skipped.
 */
#include "core/PyxelEdit.h"

#include "engine/core/Log.h"

namespace tavlo::Velkora {

namespace {
// Leaves `out` untouched when the key is missing or its value has the wrong type, so the defaults
// in the records survive.
template <class T>
void Read(const Json& j, const char* key, T& out) {
  if (auto it = j.find(key); it != j.end()) {
    // Booleans need their own branch, since JSON's true does not count as a number.
    if constexpr (std::is_same_v<T, bool>) {
      if (it->is_boolean()) out = it->template get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (it->is_string()) out = it->template get<std::string>();
    } else {
      if (it->is_number()) out = it->template get<T>();
    }
  }
}
}  // namespace

std::optional<PyxelEditTilemap> PyxelEditTilemap::Parse(const std::string& text) {
  // The last argument turns exceptions off: malformed text comes back as a discarded value, tested
  // next.
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Log::Error("PyxelEdit tilemap: not a JSON object");
    return std::nullopt;
  }
  PyxelEditTilemap map;
  Read(j, "tileswide", map.tileswide);
  Read(j, "tileshigh", map.tileshigh);
  Read(j, "tilewidth", map.tilewidth);
  Read(j, "tileheight", map.tileheight);
  if (auto layers = j.find("layers"); layers != j.end() && layers->is_array())
    for (const Json& l : *layers) {
      if (!l.is_object()) continue;
      LayerRefs layer;
      Read(l, "name", layer.name);
      Read(l, "number", layer.number);
      if (auto tiles = l.find("tiles"); tiles != l.end() && tiles->is_array())
        for (const Json& t : *tiles) {
          if (!t.is_object()) continue;
          TileRefs tile;
          Read(t, "rot", tile.rot);
          Read(t, "tile", tile.tile);
          Read(t, "flipX", tile.flipX);
          Read(t, "y", tile.y);
          Read(t, "index", tile.index);
          Read(t, "x", tile.x);
          layer.tiles.push_back(tile);
        }
      // A layer without a tiles list is still kept, with no tiles.
      map.layers.push_back(std::move(layer));
    }
  return map;
}

}  // namespace tavlo::Velkora
