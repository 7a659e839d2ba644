/*
 * Keeps a registry of living drawables and draws them in order once a frame. Drawables enter the
 * list in their constructors and leave it in their destructor; RenderFrame picks the active ones,
 * sorts them, calls Draw and then runs the overlays. EnsureInstalled ties this to the engine's
 * render phase and to the end-of-run screenshot. OwnedTexture, at the end, ties a texture to the
 * generation of the renderer that made it.
 */
#include "engine/render/RenderSystem.h"

#include <SDL_image.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/OwnedTexture.h"
#include "engine/render/SortingLayers.h"

namespace tavlo {
namespace {

struct State {
  std::vector<Drawable*> drawables;
  std::vector<std::pair<std::string, std::function<void(Renderer&)>>> overlays;
  uint64_t nextSequence = 1;
  bool installed = false;
  int lastDrawn = 0;
  std::unique_ptr<Renderer> window;
  struct Item {
    int layer;
    int order;
    float depth;
    uint64_t seq;
    Drawable* d;
  };
  std::vector<Item> items;  // reused every frame
};

State& S() {
  static State* s = new State();  // drawables may unregister during static destruction
  return *s;
}

// Installed at start-up too, so --screenshot works even before anything is drawn.
struct Installer {
  Installer() { RenderSystem::EnsureInstalled(); }
} installer;

}  // namespace

Drawable::Drawable() : sequence_(S().nextSequence++) {
  slot_ = S().drawables.size();
  S().drawables.push_back(this);
  RenderSystem::EnsureInstalled();
}

// The copy gets its own slot and a new sequence number, so on equal sorting keys it is drawn after
// the original.
Drawable::Drawable(const Drawable& o)
    : Component(o), sortingLayerName(o.sortingLayerName), sortingOrder(o.sortingOrder), sequence_(S().nextSequence++) {
  slot_ = S().drawables.size();
  S().drawables.push_back(this);
}

Drawable::~Drawable() {
  auto& list = S().drawables;
  if (slot_ < list.size() && list[slot_] == this) {
    // Removal without shifting: the last entry fills the gap and learns its new slot. Removing A
    // from A, B, C leaves C, B, so the list order says nothing about age and sorting relies on
    // sequence_ instead.
    list[slot_] = list.back();
    list[slot_]->slot_ = slot_;
    list.pop_back();
  }
}

void RenderSystem::EnsureInstalled() {
  if (S().installed) return;
  // Set before registering, so that a nested call returns at once and nothing is hooked up twice.
  S().installed = true;
  Engine::Get().AddSystem(FramePhase::Render, "render", [] {
    if (!Window::isOpen() || !Window::renderer()) return;
    // Attaches on the first windowed frame, and again when the window has a different SDL
    // renderer.
    if (!S().window || S().window->Sdl() != Window::renderer()) {
      S().window = std::make_unique<Renderer>();
      S().window->AttachWindow(Window::window(), Window::renderer());
    }
    RenderFrame(*S().window);
  });
  Runner::AddEndHook("screenshot", [] {
    auto path = Runner::screenshotPath();
    if (!path) return;
    bool ok;
    if (S().window && S().window->IsOpen()) {
      // Draw the last frame again: the window's back buffer is undefined after presenting.
      RenderFrame(*S().window);
      ok = S().window->SaveScreenshot(*path);
    } else {
      ok = RenderToPng(*path);
    }
    if (ok) Log::Info("screenshot written to " + *path);
  });
}

void RenderSystem::AddOverlay(const std::string& name, std::function<void(Renderer&)> draw) {
  for (auto& o : S().overlays)
    if (o.first == name) {
      // Replacing keeps the overlay's place in the drawing order.
      o.second = std::move(draw);
      return;
    }
  S().overlays.emplace_back(name, std::move(draw));
}

int RenderSystem::lastDrawnCount() { return S().lastDrawn; }
Renderer* RenderSystem::windowRenderer() { return S().window.get(); }

void RenderSystem::RenderFrame(Renderer& r) {
  if (!r.IsOpen()) return;
  Camera* cam = Camera::main();
  r.BeginFrame(cam ? cam->backgroundColor : Color::black());
  S().lastDrawn = 0;
  if (cam) {
    DrawContext ctx{r, cam->viewCenter(), cam->pixelsPerUnit()};
    auto& items = S().items;
    items.clear();
    for (Drawable* d : S().drawables) {
      GameObject* go = d->gameObject();
      if (!go || go->isTemplate() || !d->isActiveAndEnabled()) continue;
      // The sort keys are read once here, so the comparator works on plain values.
      items.push_back({SortingLayers::IndexOf(d->sortingLayerName), d->sortingOrder, go->transform().position().z,
                       d->sequence(), d});
    }
    // Later layers and orders on top; within them the farther (larger z) first, then creation order.
    std::sort(items.begin(), items.end(), [](const State::Item& a, const State::Item& b) {
      if (a.layer != b.layer) return a.layer < b.layer;
      if (a.order != b.order) return a.order < b.order;
      if (a.depth != b.depth) return a.depth > b.depth;
      // Sequence numbers are unique, so no two items tie and std::sort, which isn't stable, still
      // gives the same order each frame.
      return a.seq < b.seq;
    });
    for (auto& it : items) it.d->Draw(ctx);
    S().lastDrawn = static_cast<int>(items.size());
  }
  // Overlays run even without a main camera, over a black background.
  for (auto& o : S().overlays) o.second(r);
}

bool RenderSystem::RenderToPng(const std::string& path) {
  Renderer r;
  if (!r.OpenSoftware()) return false;
  RenderFrame(r);
  return r.SaveScreenshot(path);
}

// --- OwnedTexture ---

SDL_Texture* OwnedTexture::Get(const Renderer& r) const {
  // Compares generations, not pointers, because a new renderer could sit at the address of an old
  // one.
  return (texture && owner == r.Generation() && r.IsOpen()) ? texture : nullptr;
}

void OwnedTexture::Set(const Renderer& r, SDL_Texture* t, int w, int h) {
  // Frees the texture held before, so t must not be that same texture.
  Reset();
  texture = t;
  owner = r.Generation();
  width = w;
  height = h;
}

void OwnedTexture::Reset() {
  // Only the renderer that made it may free it, and only while it is open.
  if (texture && Renderer::FindOpen(owner)) SDL_DestroyTexture(texture);
  texture = nullptr;
  owner = 0;
  width = height = 0;
}

}  // namespace tavlo
