#pragma once
// Draws one tile layer of a level map: a grid of sprites, row 0 at the top, the map's bottom-left
// corner at the object's position, one cell per world unit. Only the cells in view are drawn.
#include <vector>

#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"

namespace tavlo {

class LevelMapTiles : public ComponentOf<LevelMapTiles, Drawable> {
 public:
  int width = 0;
  int height = 0;
  std::vector<Sprite> cells;  // width * height, empty cells hold none

  const Sprite& At(int column, int row) const { return cells[static_cast<size_t>(row) * width + column]; }
  int CountTiles() const;

  void Draw(const DrawContext& ctx) override;
};

}  // namespace tavlo
