// Cost of a level map against its size: a checkerboard "Map" layer (the worst case for merging:
// one box collider per solid cell, all on the layer's one object) parsed, built, placed in the
// world and taken down again. BM_LoadCheckerboard reports the complexity over the cell count;
// goal: linear (oN), never a scan of every collider for each new one.
#include <benchmark/benchmark.h>

#include <string>

#include "core/LevelMap.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace tavlo {
namespace {

std::string Checkerboard(int width, int height) {
  std::string data;
  data.reserve(static_cast<size_t>(width) * height * 2);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) data += (x + y) % 2 ? "1," : "0,";
  data.pop_back();
  return "{\"width\": " + std::to_string(width) + ", \"height\": " + std::to_string(height) +
         ", \"tilewidth\": 16, \"tileheight\": 16, \"tilesets\": [{\"firstgid\": 1, \"tiles\": [{\"id\": 0, "
         "\"properties\": [{\"name\": \"sprite\", \"value\": \"ground_spring_top\"}]}]}], \"layers\": [{\"type\": "
         "\"tilelayer\", \"name\": \"Map\", \"data\": [" +
         data +
         "]}, {\"type\": \"objectgroup\", \"name\": \"M\", \"objects\": [{\"id\": 1, \"name\": \"start\", \"x\": "
         "8, \"y\": 8, \"point\": true}]}]}";
}

void BM_LoadCheckerboard(benchmark::State& state) {
  const int height = 100, width = static_cast<int>(state.range(0)) / height;
  const std::string text = Checkerboard(width, height);
  Log::enabled = false;
  for (auto _ : state) {
    Engine::Get().Reset();
    LevelMapData map;
    std::string error;
    if (!LevelMap::Parse(text, "bench.tmj", map, error)) state.SkipWithError(error.c_str());
    GameObject* root = Resources::CreateTemplateRoot("Bench");
    LevelMap::Build(map, root);
    GameObject* placed = Instantiate(root, Vector3{});
    Engine::Get().RunFrame();
    Destroy(placed);
    Engine::Get().RunFrame();
  }
  state.SetComplexityN(state.range(0));
  Engine::Get().Reset();
}
BENCHMARK(BM_LoadCheckerboard)->RangeMultiplier(2)->Range(10000, 160000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
}  // namespace tavlo

BENCHMARK_MAIN();
