#pragma once
// A line through a few points (two for threads and beams), with widths and colours that go
// from the start to the end.
#include <vector>

#include "engine/render/RenderSystem.h"

namespace tavlo {

class LineRenderer : public ComponentOf<LineRenderer, Drawable> {
 public:
  LineRenderer();

  std::vector<Vector3> positions;  // two by default
  bool useWorldSpace = true;       // false: points are in the object's local space
  float startWidth = 0.05f, endWidth = 0.05f;  // world units
  Color startColor = Color::white(), endColor = Color::white();

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int n);
  void SetPosition(int index, Vector3 p);
  Vector3 GetPosition(int index) const;

  void Draw(const DrawContext& ctx) override;
};

}  // namespace tavlo
