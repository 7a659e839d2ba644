// The enemies' cost: a frame of level 1 with 100 walkers and 20 birds, all within reach of the hero,
// against a frame of the same level with them switched off, measured in one run and reported as a
// ratio (goal: at most 2, the enemies cost less than the empty frame). Every enemy stays in its
// activation window the whole time: no further than 10 units ahead of the hero and no more than 8
// behind him, where it would switch itself off.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/MainPlayScene.h"
#include "enemies/Enemy.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "hero/TavloPlayerController.h"

namespace {
using namespace tavlo;

std::vector<Ref<GameObject>> SetUpLevelOne() {
  Engine::Get().Reset();
  Log::enabled = false;
  Time::timeScale = 1;
  GameData::ResetStatics();
  const auto dir = std::filesystem::temp_directory_path() / "tavlo-enemies-bench";
  std::filesystem::remove_all(dir);
  PlayerPrefs::SetDirectory(dir.string());
  MainPlayScene::ChooseLevel(1);
  SceneManager::LoadScene("mainPlay");
  SceneManager::ProcessPending();
  std::vector<ScriptEvent> tap;
  Input::ParseScript("5 tap btnStartMission\n", tap);
  Input::SetScript(std::move(tap));
  for (int i = 0; i < 40; ++i) Engine::Get().RunFrame();

  std::vector<Ref<GameObject>> enemies;
  auto* hero = TavloPlayerController::Instance.get();
  const float x0 = hero ? hero->transform().position().x : 3.5f;
  auto spawn = [&](const char* kind, float x, float y) {
    ActivationBatch batch;
    GameObject* g = Instantiate(Resources::Load(std::string("Prefabs/Enemies/") + kind), Vector3{x, y, 0});
    g->name = kind;
    enemies.emplace_back(g);
  };
  // Four shelves of 25 walkers, each shelf a pen from 7.5 units behind the hero to 10 ahead, with a
  // wall at either end: the walkers turn there, and the crowd cannot push one off or 8 units behind.
  // The birds above patrol 4 units to the left of where they start, at least 3.5 behind him.
  auto block = [](float x, float y, Vector2 size) {
    GameObject* g = GameObject::Create("shelf");
    g->SetLayer(Physics2D::NameToLayer("Map"));
    g->transform().SetPosition({x, y, 0});
    g->AddComponent<BoxCollider2D>(size);
  };
  for (int row = 0; row < 4; ++row) {
    const float top = 4.f + 2.f * row;
    block(x0 + 1.25f, top - 0.5f, {17.5f, 1.f});
    block(x0 - 7.25f, top + 0.45f, {0.5f, 0.9f});
    block(x0 + 9.75f, top + 0.45f, {0.5f, 0.9f});
    for (int i = 0; i < 25; ++i) spawn("worm", x0 - 6.5f + 0.65f * static_cast<float>(i), top + 0.31f);
  }
  for (int i = 0; i < 20; ++i) spawn("bird", x0 - 3.5f + 0.65f * static_cast<float>(i), 12.5f + 0.1f * (i % 3));
  Engine::Get().RunFrame();
  return enemies;
}

void SetShown(std::vector<Ref<GameObject>>& all, bool on) {
  for (auto& g : all)
    if (g) g->SetActive(on);
}

// Frames timed in turn: a stretch with the enemies switched off, then a stretch with them on.
void BM_LevelOneFrameWithEnemiesToWithout(benchmark::State& state) {
  std::vector<Ref<GameObject>> enemies = SetUpLevelOne();
  using Clock = std::chrono::steady_clock;
  Clock::duration with{}, without{};
  auto stretch = [&](bool on, Clock::duration& total) {
    SetShown(enemies, on);
    for (int i = 0; i < 10; ++i) Engine::Get().RunFrame();  // bodies and contacts settle first
    for (int i = 0; i < 50; ++i) {
      // The hero stays untouchable so the walkers keep walking around him.
      if (auto* hero = TavloPlayerController::Instance.get()) hero->immotal = true;
      auto t0 = Clock::now();
      Engine::Get().RunFrame();
      total += Clock::now() - t0;
    }
  };
  for (auto _ : state) {
    stretch(false, without);
    stretch(true, with);
  }
  // The enemies still acting at the end: switched on, alive and within the window.
  int alive = 0;
  const auto* hero = TavloPlayerController::Instance.get();
  for (auto& g : enemies) {
    const auto* e = g ? g->GetComponent<Enemy>() : nullptr;
    const float dx = e && hero ? e->transform().position().x - hero->transform().position().x : 100.f;
    alive += e && g->activeSelf() && !e->IsDead() && dx <= 10 && dx >= -8 ? 1 : 0;
  }
  state.counters["enemies"] = alive;
  const double frames = 50.0 * static_cast<double>(state.iterations());
  state.counters["usWith"] = std::chrono::duration<double, std::micro>(with).count() / frames;
  state.counters["usWithout"] = std::chrono::duration<double, std::micro>(without).count() / frames;
  state.counters["ratio"] = static_cast<double>(with.count()) / static_cast<double>(std::max<long>(1, without.count()));
  Engine::Get().Reset();
  PlayerPrefs::Close();
}
BENCHMARK(BM_LevelOneFrameWithEnemiesToWithout)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
