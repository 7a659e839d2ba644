#pragma once
// A small flat world for the hero's play tests: ground on the "Map" layer, the hero from his
// template, the on-screen buttons, and scripted input at the fixed frame step.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/BtnAction.h"
#include "hero/FunctionItem.h"
#include "hero/PlayerDie.h"
#include "hero/TavloControllMove.h"
#include "hero/TavloPlayerController.h"
#include "hero/TavloPlayerTemplate.h"
#include "hero/TestControllEditor.h"

namespace tavlo::test {

class HeroWorld : public ::testing::Test {
 protected:
  std::string dir;
  Ref<TavloPlayerController> hero;
  // The on-screen buttons, by name: "left", "right", "down", "jump", "shoot".
  std::map<std::string, Ref<GameObject>> buttons;
  // Button presses and releases to make in the input phase of a frame.
  std::multimap<int, std::function<void()>> buttonScript;

  void SetUp() override {
    Engine::Get().Reset();
    Time::timeScale = 1;
    GameData::ResetStatics();
    Log::enabled = false;
    hero = nullptr;
    buttons.clear();
    buttonScript.clear();
    dir = std::filesystem::temp_directory_path() /
          ("tavlo-hero-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    for (size_t i = std::filesystem::temp_directory_path().string().size() + 1; i < dir.size(); ++i)
      if (dir[i] == '/') dir[i] = '_';
    std::filesystem::remove_all(dir);
    PlayerPrefs::SetDirectory(dir);
    Engine::Get().AddSystem(FramePhase::Input, "test-buttons", [this] {
      auto [from, to] = buttonScript.equal_range(Time::frameCount);
      for (auto it = from; it != to; ++it) it->second();
    });
  }
  void TearDown() override {
    Engine::Get().AddSystem(FramePhase::Input, "test-buttons", [] {});
    Engine::Get().Reset();
    GameData::ResetStatics();
    Log::enabled = true;
    PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
  }

  // Solid ground from x0 to x1 with its top at `top`, on the layer the hero stands on.
  static GameObject* Ground(float x0, float x1, float top = 0, const char* layer = "Map") {
    GameObject* g = GameObject::Create("ground");
    g->tag = "TiledPhysic";
    g->SetLayer(Physics2D::NameToLayer(layer));
    g->transform().SetPosition({(x0 + x1) / 2, top - 0.5f, 0});
    g->AddComponent<BoxCollider2D>(Vector2{x1 - x0, 1.f});
    return g;
  }

  // The hero standing on the ground at x, then the buttons (made after him, as the HUD is).
  TavloPlayerController* Hero(float x = 0, float y = 0.3f) {
    GameObject* g = TavloPlayerTemplate::Spawn({x, y, 0});
    EXPECT_NE(g, nullptr);
    hero = g ? g->GetComponent<TavloPlayerController>() : nullptr;
    MakeButtons();
    return hero.get();
  }

  void MakeButtons() {
    using T = TavloControllMove::TypeControll;
    for (auto [name, type] : {std::pair{"left", T::left}, {"right", T::right}, {"down", T::down}}) {
      GameObject* b = GameObject::Create(std::string("Button_") + name);
      b->AddComponent<TavloControllMove>()->type = type;
      buttons[name] = b;
    }
    GameObject* jump = GameObject::Create("Button_jump");
    jump->AddComponent<BtnAction>()->isJump = true;
    buttons["jump"] = jump;
    GameObject* shoot = GameObject::Create("Button_shoot");
    shoot->AddComponent<BtnAction>()->isShoot = true;
    buttons["shoot"] = shoot;
  }

  // A button pressed at frame `down` and let go at frame `up` (0: never).
  void HoldButton(const std::string& name, int down, int up = 0) {
    auto press = [this, name] {
      GameObject* b = buttons[name].get();
      if (auto* m = b->GetComponent<TavloControllMove>()) m->Move();
      if (auto* a = b->GetComponent<BtnAction>()) a->OnTouchDown();
    };
    auto release = [this, name] {
      GameObject* b = buttons[name].get();
      if (auto* m = b->GetComponent<TavloControllMove>()) m->Exit();
      if (auto* a = b->GetComponent<BtnAction>()) a->OnTouchUp();
    };
    buttonScript.emplace(down, press);
    if (up > 0) buttonScript.emplace(up, release);
  }

  // Scripted keys, "<frame> key <Name> down|up" lines.
  static void Keys(const std::string& script) {
    std::vector<ScriptEvent> events;
    std::string error = Input::ParseScript(script, events);
    ASSERT_TRUE(error.empty()) << error;
    Input::SetScript(std::move(events));
  }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Get().RunFrame();
  }
  // Runs until the frame counter reaches `frame`.
  static void RunTo(int frame) {
    while (Time::frameCount < frame) Engine::Get().RunFrame();
  }
  static int FramesFor(float seconds) { return static_cast<int>(seconds * 60.f + 0.5f); }

  Vector3 Pos() const { return hero->transform().position(); }
  Vector2 Vel() const { return hero->rig2d->velocity(); }
  // The lowest point of the hero's solid shapes (his feet).
  float Feet() const {
    const Vector3 s = hero->transform().lossyScale();
    return Pos().y + (-0.31f - 0.16f) * std::abs(s.y);
  }

  // A hit by a harmful thing: a part of the stone boss touches him, and his own contact handler
  // applies the hurt rule (a powered hero shrinks with the 8/20 pair off; an immortal one is untouched).
  static void Hurt(TavloPlayerController* h) {
    GameObject* stone = GameObject::Create("stone");
    stone->tag = "elementBossStone";
    stone->transform().SetPosition(h->transform().position());
    stone->AddComponent<BoxCollider2D>(Vector2{0.6f, 0.6f})->SetIsTrigger(true);
    Frames(2);  // the physics step reports the contact
    Destroy(stone);
  }
};

}  // namespace tavlo::test
