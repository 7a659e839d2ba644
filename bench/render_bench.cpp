// One frame of 600 sprites and 30 UI images through the engine's renderer, against a bare loop
// of the same SDL_RenderCopy calls on the same software target. Prints the ratio (goal <= 1.3).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

using namespace tavlo;

namespace {

constexpr int kSprites = 600;
constexpr int kImages = 30;
const char* kNames[] = {"brick", "coin_1", "block_bonus1", "ground_spring_top", "beetle_run1", "mushroom"};

// The world both benchmarks draw. The constructor builds it through the engine and works out the
// matching screen rectangles by hand, once, so an object moved later would no longer match what
// the bare loop draws.
struct Scene {
  Renderer renderer;
  std::vector<std::pair<const SpriteAsset*, SDL_FRect>> sprites;  // what the bare loop draws
  std::vector<std::pair<const SpriteAsset*, SDL_FRect>> images;
  std::vector<int> orders;

  Scene() {
    renderer.OpenSoftware();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->orthographicSize = 8;
    // orthographicSize 8 is half the view height, so 16 units fill 720 pixels: 45 pixels per unit.
    const float ppu = 720.f / 16.f;
    for (int i = 0; i < kSprites; ++i) {
      GameObject* g = GameObject::Create("s");
      // A grid of 30 columns and 20 rows: i = 31 is column 1, row 1, so x = -12.1 and y = -6.3.
      const float x = -13.f + (i % 30) * 0.9f, y = -7.f + (i / 30) * 0.7f;
      g->transform().SetPosition({x, y, 0});
      auto* sr = g->AddComponent<SpriteRenderer>(kNames[i % 6]);
      sr->sortingOrder = i % 3;
      const Sprite& s = sr->sprite;
      orders.push_back(sr->sortingOrder);
      // World y points up and screen y down, hence the minus. Sprite 0 at (-13, -7) has its centre
      // at 640 - 585 = 55 and 360 + 315 = 675; half the size is then taken off to reach the top
      // left corner.
      sprites.push_back({s.get(), SDL_FRect{640 + x * ppu - s->WorldWidth() * ppu / 2,
                                            360 - y * ppu - s->WorldHeight() * ppu / 2, s->WorldWidth() * ppu,
                                            s->WorldHeight() * ppu}});
    }
    // The bare loop issues the same calls in the engine's order: by sorting order, then creation.
    std::vector<size_t> idx(sprites.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    // idx starts in creation order and equal orders must keep it; an unstable sort could change
    // which sprite covers which.
    std::stable_sort(idx.begin(), idx.end(), [&](size_t a, size_t b) { return orders[a] < orders[b]; });
    std::vector<std::pair<const SpriteAsset*, SDL_FRect>> sorted;
    for (size_t i : idx) sorted.push_back(sprites[i]);
    sprites.swap(sorted);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < kImages; ++i) {
      GameObject* g = GameObject::Create("ui", canvas);
      g->AddComponent<RectTransform>(Vector2{64, 64}, Vector2{0, 1});
      g->transform().SetLocalPosition({40.f + i * 40.f, -40.f, 0});
      auto* img = g->AddComponent<Image>("ui_coin");
      // The local y of -40 becomes 40 pixels down from the top, and 32 is half the side of 64.
      // Image 1 is centred at x = 80 and starts at 48.
      images.push_back({img->sprite.get(), SDL_FRect{40.f + i * 40.f - 32, 40.f - 32, 64, 64}});
    }
    RenderSystem::RenderFrame(renderer);  // textures made once, as in a running game
  }
};

Scene& TheScene() {
  // Built on the first call, whichever benchmark makes it, then shared; it is never deleted.
  static Scene* s = new Scene();
  return *s;
}

void BM_EngineFrame(benchmark::State& state) {
  Scene& s = TheScene();
  for (auto _ : state) RenderSystem::RenderFrame(s.renderer);
  state.counters["drawn"] = RenderSystem::lastDrawnCount();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond);

void BM_BareRenderCopy(benchmark::State& state) {
  Scene& s = TheScene();
  SDL_Renderer* r = s.renderer.Sdl();
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 92, 148, 252, 255);
    SDL_RenderClear(r);
    for (auto& [sprite, dst] : s.sprites) {
      SDL_Texture* t = s.renderer.TextureFor(*sprite);
      // Colour and alpha mod stay on an SDL texture until set again, so both are set to neutral
      // before the copy.
      SDL_SetTextureColorMod(t, 255, 255, 255);
      SDL_SetTextureAlphaMod(t, 255);
      SDL_RenderCopyF(r, t, nullptr, &dst);
    }
    for (auto& [sprite, dst] : s.images) SDL_RenderCopyF(r, s.renderer.TextureFor(*sprite), nullptr, &dst);
  }
}
BENCHMARK(BM_BareRenderCopy)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> perIteration;
  // The time is a total over the iterations, hence the division. Passing the runs on to the base
  // class keeps the usual console table.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.iterations > 0) perIteration[run.benchmark_name()] = run.real_accumulated_time / run.iterations;
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // operator[] gives 0 for a benchmark that did not run, for example one filtered out, and the
  // ratio is then not printed.
  const double engine = reporter.perIteration["BM_EngineFrame"];
  const double bare = reporter.perIteration["BM_BareRenderCopy"];
  if (engine > 0 && bare > 0)
    std::printf("render frame / bare SDL_RenderCopy loop = %.3f (goal: at most 1.3)\n", engine / bare);
  benchmark::Shutdown();
  return 0;
}
