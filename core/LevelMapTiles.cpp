#include "core/LevelMapTiles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace tavlo {

int LevelMapTiles::CountTiles() const {
  return static_cast<int>(std::count_if(cells.begin(), cells.end(), [](const Sprite& s) { return s != nullptr; }));
}

void LevelMapTiles::Draw(const DrawContext& ctx) {
  if (width <= 0 || height <= 0 || ctx.pixelsPerUnit <= 0) return;
  const Vector3 origin = transform().position();
  const float halfW = Renderer::kReferenceWidth * 0.5f / ctx.pixelsPerUnit;
  const float halfH = Renderer::kReferenceHeight * 0.5f / ctx.pixelsPerUnit;
  // Cells in view, with one cell of margin for tiles larger than a cell.
  int c0 = std::max(0, static_cast<int>(std::floor(ctx.cameraPosition.x - halfW - origin.x)) - 2);
  int c1 = std::min(width - 1, static_cast<int>(std::ceil(ctx.cameraPosition.x + halfW - origin.x)) + 1);
  int yLow = static_cast<int>(std::floor(ctx.cameraPosition.y - halfH - origin.y)) - 1;
  int yHigh = static_cast<int>(std::ceil(ctx.cameraPosition.y + halfH - origin.y)) + 2;
  int r0 = std::max(0, height - yHigh);
  int r1 = std::min(height - 1, height - 1 - yLow);
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) {
      const Sprite& s = At(c, r);
      if (!s) continue;
      // A tile sits on its cell's bottom-left corner, as the map editor draws it.
      Affine2 m;
      m.tx = origin.x + c + s->image.pivotX * s->WorldWidth();
      m.ty = origin.y + (height - 1 - r) + s->image.pivotY * s->WorldHeight();
      DrawSpriteAt(ctx, *s, m, false, false, Color::white());
    }
  }
}

}  // namespace tavlo
