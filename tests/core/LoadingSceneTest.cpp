// The first scene and the loading screen: start-up, the progress slider, the kept instance, and the
// runner's view of a first start.
#include <array>
#include <cstdio>
#include <filesystem>

#include "core/GameData.h"
#include "core/GameDataController.h"
#include "core/LoadingScene.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Slider.h"
#include "tests/core/GameTestUtil.h"
#include "TavloRun.h"

namespace tavlo::test {
namespace {

class Loading : public GameTest {
 protected:
  // Starts the game as the runner does: the first scene, then frames.
  void Launch() {
    SceneManager::LoadScene(0);
    SceneManager::ProcessPending();
  }
  // Frames until the active scene is `name` (at most `limit`), recording the slider each frame.
  std::vector<float> RunUntil(const std::string& name, int limit = 30) {
    std::vector<float> shown;
    for (int i = 0; i < limit && SceneManager::GetActiveSceneName() != name; ++i) {
      Frames(1);
      // What the canvas's slider shows at the end of this frame, while the canvas is up.
      if (LoadingScene::THIS && LoadingScene::THIS->gLoadingPre)
        if (Transform* bar = LoadingScene::THIS->gLoadingPre->transform().GetChild(1))
          if (auto* slider = bar->gameObject()->GetComponent<Slider>()) shown.push_back(slider->value());
    }
    return shown;
  }
  static int CountWith(const std::string& objectName) {
    int n = 0;
    for (auto& o : Engine::Get().objects())
      if (!o->isDestroyed() && o->name == objectName) ++n;
    return n;
  }
};

TEST_F(Loading, FirstSceneStartsUpAndOpensTheMenuBehindTheSlider) {
  Clock::SetOverride(DateTime{2026, 12, 20, 10, 0, 0});
  GameData::isDebugGame = true;
  Launch();
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Loading");
  std::vector<float> shown = RunUntil("mainMenu");
  ASSERT_EQ(SceneManager::GetActiveSceneName(), "mainMenu");
  EXPECT_FALSE(GameData::isDebugGame);
  EXPECT_EQ(PlayerPrefs::GetString(GameData::KEY_FIRST_TIME), "2026@12@20@10@0@0");
  // The slider rose with the load and never showed 0.9 or more.
  ASSERT_FALSE(shown.empty());
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]);
  EXPECT_LT(shown.back(), 0.9f);
  EXPECT_GT(shown.back(), 0.f);
  EXPECT_FLOAT_EQ(LoadingScene::THIS->sliderValue(), shown.back());
  // The kept objects came along; the loading canvas went with the scene it was made in.
  ASSERT_TRUE(LoadingScene::THIS);
  EXPECT_TRUE(GameDataController::Instance);
  ASSERT_TRUE(GameDataController::Instance->item);
  EXPECT_GE(GameDataController::Instance->item->lstItem.size(), 3u);
  EXPECT_EQ(CountWith("CanvasLoading(Clone)"), 0);
  EXPECT_FALSE(LoadingScene::THIS->isLoading());
}

TEST_F(Loading, TheFirstSceneAgainKeepsTheFirstInstanceAndTheFirstRunTime) {
  Clock::SetOverride(DateTime{2026, 12, 20, 10, 0, 0});
  Launch();
  RunUntil("mainMenu");
  LoadingScene* kept = LoadingScene::THIS.get();
  ASSERT_NE(kept, nullptr);
  Clock::SetOverride(DateTime{2027, 2, 1, 8, 0, 0});
  SceneManager::LoadScene("Loading");
  Frames(3);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Loading");
  EXPECT_EQ(LoadingScene::THIS.get(), kept);
  EXPECT_EQ(CountWith("LoadingScene"), 1);
  EXPECT_EQ(CountWith("GameDataController"), 1);
  EXPECT_EQ(CountWith("SoundBase"), 1);
  EXPECT_EQ(CountWith("BGSounds"), 1);
  EXPECT_FALSE(kept->isLoading());  // the copy that went away started no load
  EXPECT_EQ(PlayerPrefs::GetString(GameData::KEY_FIRST_TIME), "2026@12@20@10@0@0");
}

TEST_F(Loading, ASecondLoadWhileOneIsRunningIsIgnored) {
  Launch();
  RunUntil("mainMenu");
  LoadingScene* ls = LoadingScene::THIS.get();
  ls->LoadSene("mapMenu");
  ls->LoadSene("mainPlay");  // double tap
  ls->LoadSene("mapMenu");
  EXPECT_EQ(CountWith("CanvasLoading(Clone)"), 1);
  RunUntil("mapMenu");
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "mapMenu");
  Frames(5);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "mapMenu");
  EXPECT_EQ(CountWith("CanvasLoading(Clone)"), 0);
  // Once it is done, the next load goes ahead, even after the templates were released.
  Resources::UnloadUnusedAssets();
  ls->LoadSene("MainPlay");
  EXPECT_EQ(CountWith("CanvasLoading(Clone)"), 1);
  RunUntil("mainPlay");
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "mainPlay");
}

TEST_F(Loading, AnUnknownSceneIsLoggedAndStartsNothing) {
  Launch();
  RunUntil("mainMenu");
  int errors = Log::errorCount;
  LoadingScene::THIS->LoadSene("noSuchScene");
  EXPECT_EQ(Log::errorCount, errors + 1);
  EXPECT_FALSE(LoadingScene::THIS->isLoading());
  EXPECT_EQ(CountWith("CanvasLoading(Clone)"), 0);
  LoadingScene::THIS->LoadSene("mapMenu");
  RunUntil("mapMenu");
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "mapMenu");
}

// ---- The runner ----

TEST(LoadingRunner, AFreshStartWritesTheFirstRunTimeOnceAndReachesTheMenu) {
  auto dir = std::filesystem::temp_directory_path() / ("tavlo-core-runner-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  auto first = RunTavlo("--headless --frames 120 --report --clock 2026-12-20T10:00:00 --data-dir " + dir.string());
  ASSERT_EQ(first.first, 0);
  Json a = Json::parse(first.second, nullptr, false);
  ASSERT_FALSE(a.is_discarded()) << first.second;
  EXPECT_EQ(a["scene"], "mainMenu");
  EXPECT_EQ(a["prefs"]["quox2_KEY_FIRST_TIME_INSTALL_APP"], "2026@12@20@10@0@0");
  EXPECT_TRUE(a["prefs"]["Coins"].is_null());
  EXPECT_EQ(a["gameData"]["level"], 0);
  EXPECT_EQ(a["gameData"]["typeMap"], 0);
  // A later start on the same store keeps the first time.
  auto second = RunTavlo("--headless --frames 120 --report --clock 2027-01-05T09:00:00 --data-dir " + dir.string());
  Json b = Json::parse(second.second, nullptr, false);
  ASSERT_FALSE(b.is_discarded()) << second.second;
  EXPECT_EQ(b["prefs"]["quox2_KEY_FIRST_TIME_INSTALL_APP"], "2026@12@20@10@0@0");
  EXPECT_EQ(RunTavlo("--headless --frames 1 --clock 2026-13-01T00:00:00").first, 2);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tavlo::test
