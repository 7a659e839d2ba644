/*
 * Draws a line through a list of points, with width and colour running from start to end. Draw
 * turns each pair of neighbouring points into pixels and passes it to the renderer as one segment.
 * An index out of range is ignored when setting and gives a zero vector when reading.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"

namespace tavlo {

LineRenderer::LineRenderer() : positions(2) {}

void LineRenderer::SetPositionCount(int n) { positions.resize(static_cast<size_t>(std::max(0, n))); }

void LineRenderer::SetPosition(int i, Vector3 p) {
  if (i >= 0 && i < positionCount()) positions[i] = p;
}

Vector3 LineRenderer::GetPosition(int i) const { return (i >= 0 && i < positionCount()) ? positions[i] : Vector3{}; }

void LineRenderer::Draw(const DrawContext& ctx) {
  const size_t n = positions.size();
  if (n < 2) return;
  const Affine2 m = useWorldSpace ? Affine2{} : transform().worldMatrix();
  for (size_t i = 0; i + 1 < n; ++i) {
    // Progress follows the point index, not the length: the middle of 3 points has t = 0.5
    // wherever it lies. The early return keeps n - 1 above zero.
    const float t0 = static_cast<float>(i) / (n - 1), t1 = static_cast<float>(i + 1) / (n - 1);
    const SDL_FPoint a = ctx.ToPixel(m.Apply({positions[i].x, positions[i].y}));
    const SDL_FPoint b = ctx.ToPixel(m.Apply({positions[i + 1].x, positions[i + 1].y}));
    ctx.renderer.DrawLine(a, b, (startWidth + (endWidth - startWidth) * t0) * ctx.pixelsPerUnit,
                          (startWidth + (endWidth - startWidth) * t1) * ctx.pixelsPerUnit,
                          Color::Lerp(startColor, endColor, t0), Color::Lerp(startColor, endColor, t1));
  }
}

}  // namespace tavlo
