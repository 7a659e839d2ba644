// Physics cost on a level-sized world: about 400 static tile fixtures, 40 awake dynamic bodies,
// 30 triggers (20 static coins, 10 on kinematic movers). Components with empty contact handlers sit on
// every body and trigger, so Stay events are dispatched each step.
//
// BM_StepRatio: the engine's physics step (transform sync, Box2D Step, pose write-back, contact tracking
// and dispatch) against a bare b2World::Step on the same world, interleaved in one run.
// Counter "ratio" = engine / bare; goal: at most 1.3.
// BM_Linecast: 20 line casts per frame (hero-style probes) against the same world; "ns_per_cast".
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace tavlo {
namespace {

class EmptyHandlers : public ComponentOf<EmptyHandlers> {
 public:
  void OnCollisionEnter2D(const Collision2D&) override {}
  void OnCollisionStay2D(const Collision2D&) override {}
  void OnCollisionExit2D(const Collision2D&) override {}
  void OnTriggerEnter2D(Collider2D*) override {}
  void OnTriggerStay2D(Collider2D*) override {}
  void OnTriggerExit2D(Collider2D*) override {}
};

GameObject* Tile(float x, float y, int layer) {
  GameObject* go = GameObject::Create("tile");
  go->SetLayer(layer);
  go->transform().SetPosition({x, y, 0});
  go->AddComponent<BoxCollider2D>(Vector2{1, 1});
  return go;
}

void BuildLevel() {
  Engine::Get().Reset();
  Log::enabled = false;
  Random::InitState(7);
  const int map = Physics2D::NameToLayer("Map");
  // 300 ground tiles with a few gaps, 100 tiles of raised blocks and platforms.
  for (int i = 0; i < 300; ++i) Tile(i + 0.5f, -0.5f, map);
  for (int i = 0; i < 100; ++i) Tile(6.5f + (i / 4) * 12 + (i % 4), 3.5f + (i % 3), map);
  // 40 awake bodies standing or walking on the ground: boxes and circles, some with a child collider.
  for (int i = 0; i < 40; ++i) {
    GameObject* go = GameObject::Create("enemy");
    go->SetLayer(12);
    go->transform().SetPosition({3.f + i * 7.f, 0.6f, 0});
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetSleepMode(RigidbodySleepMode2D::NeverSleep);
    rb->SetFreezeRotation(true);
    if (i % 2)
      go->AddComponent<BoxCollider2D>(Vector2{0.8f, 1.f});
    else
      go->AddComponent<CircleCollider2D>(0.5f);
    if (i % 4 == 0) {
      GameObject* head = GameObject::Create("Head", go);
      head->transform().SetLocalPosition({0, 0.6f, 0});
      head->AddComponent<BoxCollider2D>(Vector2{0.6f, 0.2f})->SetIsTrigger(true);
    }
    go->AddComponent<EmptyHandlers>();
    rb->SetVelocity({i % 3 == 0 ? 1.f : 0.f, 0});
  }
  // 20 coins, half of them over a body; 10 kinematic movers carrying a trigger.
  for (int i = 0; i < 20; ++i) {
    GameObject* coin = GameObject::Create("coin");
    coin->transform().SetPosition({3.f + i * 14.f, i % 2 ? 0.6f : 2.5f, 0});
    coin->AddComponent<BoxCollider2D>(Vector2{0.5f, 0.5f})->SetIsTrigger(true);
    coin->AddComponent<EmptyHandlers>();
  }
  for (int i = 0; i < 10; ++i) {
    GameObject* mover = GameObject::Create("mover");
    mover->transform().SetPosition({10.f + i * 28.f, 1.5f, 0});
    auto* rb = mover->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    rb->SetVelocity({0, i % 2 ? 0.5f : -0.5f});
    mover->AddComponent<BoxCollider2D>(Vector2{2, 0.4f})->SetIsTrigger(true);
    mover->AddComponent<EmptyHandlers>();
  }
  // Let everything land; Starts run.
  for (int i = 0; i < 60; ++i) Engine::Get().RunFrame();
}

void BM_StepRatio(benchmark::State& state) {
  BuildLevel();
  auto& physics = detail::PhysicsWorld::Get();
  b2World* world = &Physics2D::world();
  using Clock = std::chrono::steady_clock;
  double engineNs = 0, bareNs = 0;
  int64_t n = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    physics.Step();
    auto t1 = Clock::now();
    world->Step(static_cast<float>(Time::kFixedStep), Physics2D::kVelocityIterations, Physics2D::kPositionIterations);
    auto t2 = Clock::now();
    engineNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    bareNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    ++n;
    if (n % 500 == 0) {
      state.PauseTiming();
      BuildLevel();  // keep the movers on the level (a new Box2D world)
      world = &Physics2D::world();
      state.ResumeTiming();
    }
  }
  state.counters["engine_us"] = engineNs / static_cast<double>(n) / 1000.0;
  state.counters["bare_us"] = bareNs / static_cast<double>(n) / 1000.0;
  state.counters["ratio"] = engineNs / bareNs;
  state.counters["pairs"] = static_cast<double>(physics.contacts().pairCount());
  state.counters["colliders"] = static_cast<double>(physics.colliderCount());
}
BENCHMARK(BM_StepRatio)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_Linecast(benchmark::State& state) {
  BuildLevel();
  const int mask = Physics2D::GetMask({"Map", "Enemy"});
  // Hero-style probes: short casts down, ahead and up from points along the level.
  std::vector<std::pair<Vector2, Vector2>> casts;
  for (int i = 0; i < 20; ++i) {
    Vector2 from{2.f + i * 14.7f, 0.7f};
    Vector2 d = i % 3 == 0 ? Vector2{0, -0.8f} : (i % 3 == 1 ? Vector2{0.6f, 0} : Vector2{0, 0.9f});
    casts.emplace_back(from, from + d);
  }
  int hits = 0;
  double ns = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    for (auto& [a, b] : casts) hits += static_cast<bool>(Physics2D::Linecast(a, b, mask));
    ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(casts.size()));
  state.counters["ns_per_cast"] = ns / static_cast<double>(state.iterations() * casts.size());
  state.counters["hits_per_frame"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Linecast)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavlo

BENCHMARK_MAIN();
