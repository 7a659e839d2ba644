// Engine core costs: a frame of 1000 objects with one empty Update each, against a plain loop of the
// same 1000 virtual calls (reported as a ratio measured in one run; goal: at most 2x), and starting
// and finishing 10,000 routines that end at once.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {
using namespace tavlo;

class Empty : public ComponentOf<Empty> {
 public:
  int n = 0;
  void Update() override { benchmark::DoNotOptimize(this); }
  Coroutine EndsAtOnce() { co_return; }
};

// The same 1000 components, called straight through their base class.
std::vector<Component*> SetUpWorld() {
  Engine::Get().Reset();
  std::vector<Component*> comps;
  for (int i = 0; i < 1000; ++i) comps.push_back(GameObject::Create("o")->AddComponent<Empty>());
  Engine::Get().RunFrame();  // Starts
  return comps;
}

void BM_FrameOf1000Updates(benchmark::State& state) {
  SetUpWorld();
  for (auto _ : state) Engine::Get().RunFrame();
  Engine::Get().Reset();
}
BENCHMARK(BM_FrameOf1000Updates);

void BM_Plain1000VirtualCalls(benchmark::State& state) {
  std::vector<Component*> v = SetUpWorld();
  for (auto _ : state)
    for (Component* p : v) p->Update();
  Engine::Get().Reset();
}
BENCHMARK(BM_Plain1000VirtualCalls);

// Both measured in one run, so the ratio does not depend on the machine's speed.
void BM_FrameToPlainRatio(benchmark::State& state) {
  std::vector<Component*> v = SetUpWorld();
  using Clock = std::chrono::steady_clock;
  Clock::duration frame{}, plain{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    Engine::Get().RunFrame();
    auto t1 = Clock::now();
    for (Component* p : v) p->Update();
    auto t2 = Clock::now();
    frame += t1 - t0;
    plain += t2 - t1;
  }
  state.counters["ratio"] = static_cast<double>(frame.count()) / static_cast<double>(std::max<long>(1, plain.count()));
  Engine::Get().Reset();
}
BENCHMARK(BM_FrameToPlainRatio);

void BM_TenThousandRoutinesThatEndAtOnce(benchmark::State& state) {
  Engine::Get().Reset();
  auto* c = GameObject::Create("r")->AddComponent<Empty>();
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) c->StartCoroutine(c->EndsAtOnce());
    Engine::Get().RunFrame();
  }
  state.SetItemsProcessed(state.iterations() * 10000);
  Engine::Get().Reset();
}
BENCHMARK(BM_TenThousandRoutinesThatEndAtOnce);

}  // namespace

BENCHMARK_MAIN();
