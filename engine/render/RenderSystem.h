#pragma once
// The frame's drawing: every enabled drawable of the world through the main camera, sorted by
// sorting layer, order and depth, then the overlays (the UI canvases) on top.
//
// In a window this runs every frame in the render phase. Headless runs draw nothing, except the
// one frame written by --screenshot (or by RenderToPng) into a software surface.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace tavlo {

class Camera;

// What a drawable needs to place itself on the reference image.
struct DrawContext {
  Renderer& renderer;
  Vector2 cameraPosition;
  float pixelsPerUnit;  // reference pixels per world unit
  // World point to reference pixels (y down).
  SDL_FPoint ToPixel(Vector2 world) const {
    return {static_cast<float>(Renderer::kReferenceWidth) * 0.5f + (world.x - cameraPosition.x) * pixelsPerUnit,
            static_cast<float>(Renderer::kReferenceHeight) * 0.5f - (world.y - cameraPosition.y) * pixelsPerUnit};
  }
  // False when a box of `radius` pixels around `p` is entirely off the image.
  bool Visible(SDL_FPoint p, float radius) const {
    return p.x + radius >= 0 && p.y + radius >= 0 && p.x - radius <= Renderer::kReferenceWidth &&
           p.y - radius <= Renderer::kReferenceHeight;
  }
};

// Base of the world's drawn components (sprites, particles, lines, meshes, skeletons, text).
class Drawable : public Component {
 public:
  Drawable();
  Drawable(const Drawable& o);
  ~Drawable() override;

  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  virtual void Draw(const DrawContext& ctx) = 0;
  uint64_t sequence() const { return sequence_; }

 private:
  friend class RenderSystem;
  uint64_t sequence_;
  size_t slot_ = 0;
};

// Draws a sprite placed by a world matrix: its pivot on the matrix origin, mirrored when the
// matrix mirrors, rotated with it.
void DrawSpriteAt(const DrawContext& ctx, const SpriteAsset& sprite, const Affine2& world, bool flipX, bool flipY,
                  const Color& tint);

class RenderSystem {
 public:
  // Registers the render phase and the runner's screenshot hook (idempotent; done on first use).
  static void EnsureInstalled();

  // Draws the current frame into `r` (clears with the main camera's background colour).
  static void RenderFrame(Renderer& r);
  // Draws the current frame into a fresh software surface and writes it as PNG.
  static bool RenderToPng(const std::string& path);

  // Drawn after the world, in registration order (the UI registers here).
  static void AddOverlay(const std::string& name, std::function<void(Renderer&)> draw);

  // Drawables drawn in the last RenderFrame (for tests and the benchmark).
  static int lastDrawnCount();

  // The renderer the window draws with (attached on first windowed frame); none headless.
  static Renderer* windowRenderer();

 private:
  friend class Drawable;
};

}  // namespace tavlo
