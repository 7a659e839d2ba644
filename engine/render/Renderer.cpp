/*
 * Wraps an SDL renderer, either borrowed from a window or created on a software surface, and draws
 * in reference pixels. Both ways of opening close what was open before and end in Setup, which
 * gives the renderer a fresh generation number, lists it as open and makes it current. Textures
 * are cached on the sprites with that number, so a cached texture is used only by the opening that
 * made it. Close destroys the textures and drops the number. Drawing calls do nothing while no
 * renderer is open.
 */
#include "engine/render/Renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace tavlo {

namespace {
Renderer* current = nullptr;
// Starts at 1 because 0 marks a closed renderer.
uint64_t nextGeneration = 1;
// In order of opening, so the back is the newest one still open.
std::vector<Renderer*>& OpenRenderers() {
  static std::vector<Renderer*> open;
  return open;
}

// SDL keeps these values on the texture, so they are set before each copy; otherwise a sprite
// would inherit the tint of its last draw.
void ApplyTint(SDL_Texture* t, const Color& c) {
  SDL_SetTextureColorMod(t, ColorByte(c.r), ColorByte(c.g), ColorByte(c.b));
  SDL_SetTextureAlphaMod(t, ColorByte(c.a));
}
}  // namespace

Renderer::~Renderer() { Close(); }

Renderer* Renderer::Current() { return current; }

Renderer* Renderer::FindOpen(uint64_t gen) {
  for (Renderer* r : OpenRenderers())
    if (r->generation == gen) return r;
  return nullptr;
}

bool Renderer::AttachWindow(SDL_Window* w, SDL_Renderer* r) {
  // Closing first means that even attaching the same window again gets a new generation and new
  // textures.
  Close();
  if (!w || !r) {
    Log::Error("renderer: no window to draw into");
    return false;
  }
  window = w;
  renderer = r;
  ownsRenderer = false;
  return Setup();
}

bool Renderer::OpenSoftware(int width, int height) {
  Close();
  surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Error(std::string("renderer: cannot make a surface: ") + SDL_GetError());
    return false;
  }
  renderer = SDL_CreateSoftwareRenderer(surface);
  ownsRenderer = true;
  if (!renderer) {
    Log::Error(std::string("renderer: cannot make a software renderer: ") + SDL_GetError());
    // Close copes with a half-opened state: it frees the surface and skips the missing renderer.
    Close();
    return false;
  }
  return Setup();
}

bool Renderer::Setup() {
  generation = nextGeneration++;
  SDL_RenderSetLogicalSize(renderer, kReferenceWidth, kReferenceHeight);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  current = this;
  OpenRenderers().push_back(this);
  return true;
}

void Renderer::Close() {
  // Textures go before their renderer, because SDL frees a renderer's textures with it and these
  // pointers would then dangle.
  for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
  textures.clear();
  if (renderer && ownsRenderer) SDL_DestroyRenderer(renderer);
  // Freed after the software renderer, which draws into it.
  if (surface) SDL_FreeSurface(surface);
  ownsRenderer = false;
  renderer = nullptr;
  window = nullptr;
  surface = nullptr;
  generation = 0;
  std::erase(OpenRenderers(), this);
  // Falls back to the most recently opened renderer that is still open.
  if (current == this) current = OpenRenderers().empty() ? nullptr : OpenRenderers().back();
}

void Renderer::BeginFrame(const Color& clear) {
  if (!renderer) return;
  drawCalls = 0;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  // Compares aspect ratios without division. 1920x1080 gives 1382400 on both sides, so no bars;
  // 1600x1200 gives 1152000 against 1536000, so bars.
  const bool bars = w * kReferenceHeight != h * kReferenceWidth;
  if (bars) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);  // the whole output: the bars stay black
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, ColorByte(clear.r), ColorByte(clear.g), ColorByte(clear.b), 255);
    // Filled in logical coordinates, so it covers the reference area and leaves the bars alone.
    SDL_FRect all{0, 0, float(kReferenceWidth), float(kReferenceHeight)};
    SDL_RenderFillRectF(renderer, &all);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  } else {
    SDL_SetRenderDrawColor(renderer, ColorByte(clear.r), ColorByte(clear.g), ColorByte(clear.b), 255);
    SDL_RenderClear(renderer);
  }
}

SDL_Texture* Renderer::TextureFor(const SpriteAsset& sprite) {
  if (!renderer) return nullptr;
  // A texture made by another renderer, or before a reopening, fails the generation test and a new
  // one is made.
  if (sprite.texture && sprite.textureOwner == generation) return sprite.texture;
  const PixelImage& img = sprite.image;
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
  if (!t) {
    Log::Error("renderer: cannot make a texture for '" + img.name + "': " + SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(t, nullptr, img.rgba.data(), img.width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);  // pixel art stays crisp
  textures.push_back(t);
  sprite.texture = t;
  sprite.textureOwner = generation;
  return t;
}

void Renderer::Adopt(SDL_Texture* texture) {
  // Ownership passes to this renderer: Close destroys the texture, so the caller must not.
  if (texture) textures.push_back(texture);
}

void Renderer::DrawSprite(const SpriteAsset& sprite, const SDL_FRect& dst, double angleDegrees,
                          const SDL_FPoint* center, SDL_RendererFlip flip, const Color& tint) {
  SDL_Texture* t = TextureFor(sprite);
  if (!t) return;
  ApplyTint(t, tint);
  if (angleDegrees == 0.0 && flip == SDL_FLIP_NONE)
    SDL_RenderCopyF(renderer, t, nullptr, &dst);
  else
    SDL_RenderCopyExF(renderer, t, nullptr, &dst, angleDegrees, center, flip);
  ++drawCalls;
}

void Renderer::DrawSpriteRegion(const SpriteAsset& sprite, const SDL_Rect& src, const SDL_FRect& dst,
                                const Color& tint) {
  SDL_Texture* t = TextureFor(sprite);
  if (!t) return;
  ApplyTint(t, tint);
  SDL_RenderCopyF(renderer, t, &src, &dst);
  ++drawCalls;
}

void Renderer::DrawTexture(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, const Color& tint) {
  if (!renderer || !texture) return;
  ApplyTint(texture, tint);
  SDL_RenderCopyF(renderer, texture, src, &dst);
  ++drawCalls;
}

void Renderer::FillRect(const SDL_FRect& rect, const Color& c) {
  if (!renderer) return;
  SDL_SetRenderDrawColor(renderer, ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a));
  SDL_RenderFillRectF(renderer, &rect);
  ++drawCalls;
}

void Renderer::DrawLine(SDL_FPoint a, SDL_FPoint b, float wa, float wb, const Color& ca, const Color& cb) {
  if (!renderer) return;
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float len = std::sqrt(dx * dx + dy * dy);
  // A line without length has no direction, and the normal would divide by zero.
  if (len <= 0.f) return;
  const float nx = -dy / len, ny = dx / len;  // unit normal
  // Half the width goes to each side; widths under one reference pixel are raised to one.
  const float ha = std::max(wa, 1.f) * 0.5f, hb = std::max(wb, 1.f) * 0.5f;
  const SDL_Color sa = ToSdlColor(ca), sb = ToSdlColor(cb);
  // From (0,0) to (10,0) with width 4 the normal is (0,1), giving corners (0,2), (0,-2), (10,2)
  // and (10,-2). SDL blends the end colours between them.
  const SDL_Vertex v[4] = {
      {{a.x + nx * ha, a.y + ny * ha}, sa, {0, 0}},
      {{a.x - nx * ha, a.y - ny * ha}, sa, {0, 0}},
      {{b.x + nx * hb, b.y + ny * hb}, sb, {0, 0}},
      {{b.x - nx * hb, b.y - ny * hb}, sb, {0, 0}},
  };
  // Two triangles that share the edge between corners 1 and 2.
  const int idx[6] = {0, 1, 2, 1, 3, 2};
  SDL_RenderGeometry(renderer, nullptr, v, 4, idx, 6);
  ++drawCalls;
}

void Renderer::DrawGeometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                            const std::vector<int>& indices) {
  if (!renderer || vertices.empty()) return;
  // Without indices, SDL takes the vertices three at a time in the order given.
  SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                     indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
  ++drawCalls;
}

void Renderer::SetClip(const SDL_Rect* rect) {
  if (renderer) SDL_RenderSetClipRect(renderer, rect);
}

SDL_Surface* Renderer::Capture() {
  if (!renderer) return nullptr;
  // The conversion makes a new surface, so the caller can free the result in both cases without
  // touching the one being drawn into.
  if (surface) return SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!out) return nullptr;
  // Read the whole output, bars included: drop the logical scaling for the read.
  int lw = 0, lh = 0;
  SDL_RenderGetLogicalSize(renderer, &lw, &lh);
  SDL_RenderSetLogicalSize(renderer, 0, 0);
  SDL_RenderSetViewport(renderer, nullptr);
  const int rc = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch);
  // Restored before the result is checked, so a failed read doesn't leave later frames unscaled.
  SDL_RenderSetLogicalSize(renderer, lw, lh);
  if (rc != 0) {
    Log::Error(std::string("renderer: cannot read pixels: ") + SDL_GetError());
    SDL_FreeSurface(out);
    return nullptr;
  }
  return out;
}

bool Renderer::SaveScreenshot(const std::string& path) {
  SDL_Surface* s = Capture();
  if (!s) {
    Log::Error("renderer: no frame to save to " + path);
    return false;
  }
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) Log::Error("renderer: cannot write " + path + ": " + IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

// Captures the whole output for each call, so reading many pixels this way is slow. Coordinates
// are output pixels, not reference pixels.
uint32_t Renderer::PixelAt(int x, int y) {
  SDL_Surface* s = Capture();
  if (!s) return 0;
  uint32_t v = 0;
  if (x >= 0 && y >= 0 && x < s->w && y < s->h) {
    // Rows are stepped by pitch, since a surface row may be longer than w * 4 bytes.
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    v = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
  }
  SDL_FreeSurface(s);
  return v;
}

}  // namespace tavlo
