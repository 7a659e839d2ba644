#pragma once
// A small triangle mesh in the object's local space whose vertices may be moved every frame
// (the water's waves). Untextured with per-vertex colours, or textured by a sprite with uvs.
#include <vector>

#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"

namespace tavlo {

class MeshStrip : public ComponentOf<MeshStrip, Drawable> {
 public:
  std::vector<Vector3> vertices;
  std::vector<int> triangles;   // three indices per triangle
  std::vector<Vector2> uv;      // 0..1 over the sprite, one per vertex (with a sprite)
  std::vector<Color> colors;    // one per vertex; empty: `color` for all
  Color color = Color::white();
  Sprite sprite;

  // A strip of `columns` quads, `width` by `height`, its bottom edge at y = 0 and left at x = 0:
  // vertices 0..columns are the top row, columns+1.. the bottom row.
  void BuildStrip(int columns, float width, float height);

  void Draw(const DrawContext& ctx) override;

 private:
  std::vector<SDL_Vertex> scratch;
};

}  // namespace tavlo
