#pragma once
// The real play screen on a shipped level, run in this process at the fixed frame step, with
// scripted taps on its buttons (by object name, as a scripted run taps them).
#include <functional>
#include <string>

#include "core/GameController.h"
#include "core/GameData.h"
#include "core/GameTestUtil.h"
#include "core/LoadRevivalPos.h"
#include "core/MainPlayScene.h"
#include "engine/core/Input.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "hero/PlayerDie.h"
#include "hero/TavloPlayerController.h"
#include "screens/UIGameController.h"
#include "services/AdmobAds.h"
#include "services/platform/LocalAdsNetwork.h"
#include "services/platform/LocalAnalytics.h"

namespace tavlo::test {

class LevelEndPlay : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    LocalAdsNetwork::Instance().ResetState();
    LocalAnalyticsSink::Instance().Clear();
  }
  void TearDown() override {
    Input::SetScript({});
    GameTest::TearDown();
  }

  // Level n as the level map opens it; `running` closes the mission popup with its button.
  void Open(int n = 1, bool running = true) {
    MainPlayScene::ChooseLevel(n);
    ASSERT_TRUE(SceneManager::LoadScene("mainPlay"));
    SceneManager::ProcessPending();
    Frames(3);
    ASSERT_TRUE(GameController::Instance);
    if (running) {
      Tap("btnStartMission");
      Frames(1);
      ASSERT_EQ(gc()->gameState, GameController::GAME_STATE::RUNNING);
    }
  }

  // The advertising component as the first scene makes it, kept across the play screen's reloads.
  AdmobAds* StartAds() {
    auto* ads = GameObject::Create("AdmobAds")->AddComponent<AdmobAds>();
    Frames(2);
    return ads;
  }

  // A tap on the shown button of that name in the next frame.
  static void Tap(const std::string& name) {
    Input::SetScript({ScriptEvent{Time::frameCount + 1, ScriptEvent::Kind::Tap, KeyCode::None, false, name, {}, 1}});
    Frames(1);
  }

  static GameController* gc() { return GameController::Instance.get(); }
  static UIGameController* ui() { return UIGameController::instance.get(); }
  static TavloPlayerController* hero() { return TavloPlayerController::Instance.get(); }
  static bool Shown(const Ref<GameObject>& g) { return g && g->activeInHierarchy(); }

  // The hero on the ground at x, then dead there.
  static void DieAt(float x) {
    hero()->transform().SetPosition({x, 3, 0});
    Frames(5);
    hero()->playerDie->Die();
    Frames(1);
  }

  static void Seconds(double s) { Frames(static_cast<int>(s / Time::kFrameStep + 0.5)); }

  static bool RunUntil(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }

  // Frames until the screen was swapped `loads` times more than `before`, then until it has started.
  static bool WaitForLoad(int before) {
    bool swapped = RunUntil([&] { return SceneManager::sceneLoadCount() > before; });
    Frames(2);
    return swapped;
  }

  // The parameters of the last analytics event of that name, or null; and how many were sent.
  static Json LastEvent(const std::string& name) {
    Json found = nullptr;
    for (const auto& e : LocalAnalyticsSink::Instance().events())
      if (e.name == name) found = e.params;
    return found;
  }
  static int EventCount(const std::string& name) {
    int n = 0;
    for (const auto& e : LocalAnalyticsSink::Instance().events()) n += e.name == name;
    return n;
  }
};

}  // namespace tavlo::test
