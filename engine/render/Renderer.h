#pragma once
// Drawing on SDL2's renderer, into a window or headless into a software surface.
// Everything is laid out on a 1280x720 reference image that SDL scales, letterboxed,
// into whatever the window's size is.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Colors.h"
#include "engine/render/Sprite.h"

namespace tavlo {

class Renderer {
 public:
  static constexpr int kReferenceWidth = 1280;
  static constexpr int kReferenceHeight = 720;

  Renderer() = default;
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws into the game window's renderer (owned by the window, not by this).
  bool AttachWindow(SDL_Window* window, SDL_Renderer* renderer);
  // A software surface of the given size; works with no video driver at all.
  bool OpenSoftware(int width = kReferenceWidth, int height = kReferenceHeight);
  void Close();
  bool IsOpen() const { return renderer != nullptr; }
  bool IsSoftware() const { return surface != nullptr && window == nullptr; }

  // The renderer that components draw into: the last one opened, none after Close().
  static Renderer* Current();
  // The open renderer of that generation, or none once it has closed.
  static Renderer* FindOpen(uint64_t generation);

  SDL_Renderer* Sdl() const { return renderer; }
  SDL_Window* Window() const { return window; }

  // Clears the whole output (the letterbox bars black, the reference area `clear`).
  void BeginFrame(const Color& clear);

  // The texture of a sprite on this renderer, made on first use.
  SDL_Texture* TextureFor(const SpriteAsset& sprite);
  // Keeps an extra texture alive until Close() (text, generated art).
  void Adopt(SDL_Texture* texture);

  // All coordinates are reference pixels (0..1280 x 0..720, y down).
  void DrawSprite(const SpriteAsset& sprite, const SDL_FRect& dst, double angleDegrees, const SDL_FPoint* center,
                  SDL_RendererFlip flip, const Color& tint);
  void DrawSpriteRegion(const SpriteAsset& sprite, const SDL_Rect& src, const SDL_FRect& dst, const Color& tint);
  void DrawTexture(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, const Color& tint);
  void FillRect(const SDL_FRect& rect, const Color& color);
  // A line of some width whose colour goes from `fromColor` to `toColor`.
  void DrawLine(SDL_FPoint from, SDL_FPoint to, float fromWidth, float toWidth, const Color& fromColor,
                const Color& toColor);
  // Triangles with per-vertex colour and optional texture (mesh strips, particles).
  void DrawGeometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);
  // Clip to a reference-pixel rectangle (scroll views); nullptr clears it.
  void SetClip(const SDL_Rect* rect);

  // The current output as an RGBA surface (caller frees it), or none.
  SDL_Surface* Capture();
  // The current output as a PNG file; false (and logged) on failure.
  bool SaveScreenshot(const std::string& path);
  // 0xRRGGBBAA of one output pixel (for tests); 0 outside the output.
  uint32_t PixelAt(int x, int y);

  int DrawCalls() const { return drawCalls; }
  uint64_t Generation() const { return generation; }

 private:
  bool Setup();

  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool ownsRenderer = false;
  uint64_t generation = 0;
  std::vector<SDL_Texture*> textures;
  int drawCalls = 0;
};

}  // namespace tavlo
