#pragma once
// A small world for block and item tests: ground on the "Map" layer, the hero from his template, the
// content spawner, the item table, and blocks placed from their templates. Runs headless at the
// fixed frame step.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/GameData.h"
#include "core/GameDataController.h"
#include "core/ItemInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/TavloPlayerController.h"
#include "hero/TavloPlayerTemplate.h"
#include "level/BlockStats.h"
#include "level/BlockTemplates.h"
#include "level/BonusBlock.h"
#include "level/DestroyableBlock.h"
#include "level/DestroyableBlockParent.h"
#include "level/InitObject.h"

namespace tavlo::test {

class BlockWorld : public ::testing::Test {
 protected:
  static constexpr int kCoinScore = 200;
  static constexpr int kDiamondScore = 1000;

  std::string dir;
  Ref<TavloPlayerController> hero;
  Ref<InitObject> spawner;
  int errorsAtStart = 0;

  void SetUp() override {
    Engine::Get().Reset();
    Time::timeScale = 1;
    GameData::ResetStatics();
    BlockStats::Reset();
    Log::enabled = getenv("TAVLO_TEST_LOG") != nullptr;
    errorsAtStart = Log::errorCount;
    hero = nullptr;
    dir = std::filesystem::temp_directory_path() /
          ("tavlo-blocks-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    for (size_t i = std::filesystem::temp_directory_path().string().size() + 1; i < dir.size(); ++i)
      if (dir[i] == '/') dir[i] = '_';
    std::filesystem::remove_all(dir);
    PlayerPrefs::SetDirectory(dir);

    GameObject* holder = GameObject::Create("GameDataController");
    auto* table = holder->AddComponent<ItemInfo>();
    table->lstItem = {{0, "coin", kCoinScore, 0}, {1, "mush", 0, 0}, {2, "diamond", kDiamondScore, 0}};
    holder->AddComponent<GameDataController>()->item = table;
    GameDataController::Instance = holder->GetComponent<GameDataController>();
    spawner = GameObject::Create("InitObject")->AddComponent<InitObject>();
  }
  void TearDown() override {
    Engine::Get().Reset();
    GameData::ResetStatics();
    Log::enabled = true;
    PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
  }

  int NewErrors() const { return Log::errorCount - errorsAtStart; }

  // Solid ground from x0 to x1 with its top at `top`.
  static GameObject* Ground(float x0, float x1, float top = 0) {
    GameObject* g = GameObject::Create("ground");
    g->tag = "TiledPhysic";
    g->SetLayer(Physics2D::NameToLayer("Map"));
    g->transform().SetPosition({(x0 + x1) / 2, top - 0.5f, 0});
    g->AddComponent<BoxCollider2D>(Vector2{x1 - x0, 1.f});
    return g;
  }
  // A wall one unit wide from the ground up.
  static GameObject* Wall(float x, float height = 3) {
    GameObject* g = GameObject::Create("wall");
    g->SetLayer(Physics2D::NameToLayer("Map"));
    g->transform().SetPosition({x, height / 2, 0});
    g->AddComponent<BoxCollider2D>(Vector2{1.f, height});
    return g;
  }

  // The hero standing on the ground at x; big (grown) when asked. Returns once he has settled.
  TavloPlayerController* Hero(float x = 0, bool big = false) {
    GameData::playerHasMush = big;
    GameObject* g = TavloPlayerTemplate::Spawn({x, big ? 0.45f : 0.3f, 0});
    EXPECT_NE(g, nullptr);
    hero = g ? g->GetComponent<TavloPlayerController>() : nullptr;
    spawner->tavloController = hero;
    Frames(FramesFor(big ? 2.6f : 0.3f));  // a powered start grows him first
    return hero.get();
  }

  // A block from its template at (x, y), with what the level set-up gives it.
  static GameObject* Block(const char* path, float x, float y, bool hidden = false, int coins = 0) {
    GameObject* t = Resources::Load(path);
    EXPECT_NE(t, nullptr) << path;
    if (!t) return nullptr;
    GameObject* g = Instantiate(t, Vector3{x, y, 0});
    Transform* part = g->transform().GetChild(0);
    if (auto* bonus = part->gameObject()->GetComponent<BonusBlock>()) {
      bonus->isHiddenBlock = hidden;
      if (hidden) part->gameObject()->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    }
    if (auto* brick = part->gameObject()->GetComponent<DestroyableBlock>()) {
      brick->isCanDestroy = brick->_bonusType == DestroyableBlock::BonusType::none;
      brick->bonusType = DestroyableBlock::KindName(brick->_bonusType);
      brick->totalHit = coins;
    }
    return g;
  }

  // A full jump: pressed now, held for `holdFrames`.
  void Jump(int holdFrames = 30) {
    hero->MrOnPointerDown();
    for (int i = 0; i < holdFrames; ++i) Engine::Get().RunFrame();
    hero->MrOnPointerUp();
  }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Get().RunFrame();
  }
  static int FramesFor(float seconds) { return static_cast<int>(seconds * 60.f + 0.5f); }
  static void Seconds(float s) { Frames(FramesFor(s)); }

  // Live copies of a template ("Mush" finds "Mush(Clone)"), or objects of that exact name.
  static std::vector<GameObject*> Live(const std::string& name, bool activeOnly = true) {
    std::vector<GameObject*> out;
    for (auto& o : Engine::Get().objects())
      if ((o->name == name || o->name == name + "(Clone)") &&
          (!activeOnly || o->activeInHierarchy()))
        out.push_back(o.get());
    return out;
  }
  static GameObject* Only(const std::string& name) {
    auto v = Live(name);
    return v.size() == 1 ? v[0] : nullptr;
  }
};

}  // namespace tavlo::test
