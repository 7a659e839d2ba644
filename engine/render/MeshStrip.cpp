/*
 * Builds a two-row strip of quads and draws a triangle mesh through the renderer. Draw recomputes
 * the pixel vertices from the public arrays each time, so edits to positions, uvs or colours show
 * at the next draw without a further call.
 */
#include "engine/render/MeshStrip.h"

#include "engine/core/GameObject.h"
#include "engine/render/Colors.h"

namespace tavlo {

void MeshStrip::BuildStrip(int columns, float width, float height) {
  columns = std::max(1, columns);
  vertices.clear();
  uv.clear();
  triangles.clear();
  colors.clear();
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i <= columns; ++i) {
      const float u = static_cast<float>(i) / columns;
      vertices.push_back({u * width, row == 0 ? height : 0.f, 0.f});
      uv.push_back({u, row == 0 ? 0.f : 1.f});
    }
  const int bottom = columns + 1;
  for (int i = 0; i < columns; ++i) {
    // With 3 columns, bottom is 4, and the first quad becomes triangles 0,1,4 and 1,5,4, sharing
    // the edge from 1 to 4.
    triangles.insert(triangles.end(), {i, i + 1, bottom + i});
    triangles.insert(triangles.end(), {i + 1, bottom + i + 1, bottom + i});
  }
}

void MeshStrip::Draw(const DrawContext& ctx) {
  if (vertices.empty() || triangles.size() < 3) return;
  const Affine2 m = transform().worldMatrix();
  scratch.resize(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const SDL_FPoint p = ctx.ToPixel(m.Apply({vertices[i].x, vertices[i].y}));
    const Color c = i < colors.size() ? colors[i] : color;
    const Vector2 t = i < uv.size() ? uv[i] : Vector2{};
    scratch[i] = SDL_Vertex{p, ToSdlColor(c), SDL_FPoint{t.x, t.y}};
  }
  std::vector<int> idx;
  idx.reserve(triangles.size());
  for (int t : triangles)
    if (t >= 0 && t < static_cast<int>(vertices.size())) idx.push_back(t);
  idx.resize(idx.size() / 3 * 3);
  SDL_Texture* tex = sprite ? ctx.renderer.TextureFor(*sprite) : nullptr;
  if (tex) {
    // The tint is already in the vertex colours, so a modulation left on the texture by an earlier
    // draw would be multiplied in as well.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
  }
  ctx.renderer.DrawGeometry(tex, scratch, idx);
}

}  // namespace tavlo
