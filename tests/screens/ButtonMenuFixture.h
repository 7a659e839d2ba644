#pragma once
// The menus as the game has them: the kept objects of the first scene (item table with known prices,
// the two sound players, the advertising component), then the real "mainMenu" or "mapMenu" built by
// the scene manager. Fresh engine, preferences, run state, ads network and analytics per test; the
// clock stands at 2026-06-01 12:00 unless a test moves it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/BGSounds.h"
#include "core/GameData.h"
#include "core/GameDataController.h"
#include "core/ItemInfo.h"
#include "core/MainPlayScene.h"
#include "core/SoundBase.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "screens/PanelShopControl.h"
#include "services/AdmobAds.h"
#include "services/ServiceObjects.h"
#include "services/platform/LocalAdsNetwork.h"
#include "services/platform/LocalAnalytics.h"
#include "services/platform/StoreLocal.h"

namespace tavlo::test {

class MenuTest : public ::testing::Test {
 protected:
  static constexpr int kFlowerPrice = 150;
  static constexpr int kMushPrice = 100;
  static constexpr int kShowHiddenPrice = 200;

  std::string dir;

  void SetUp() override {
    // The play screen's builder registers itself from its own file: keep that file in the test.
    static volatile auto keepPlayScreen = &MainPlayScene::Build;
    (void)keepPlayScreen;
    Engine::Get().Reset();
    Time::timeScale = 1;
    GameData::ResetStatics();
    SetClock("2026-06-01T12:00:00");
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() /
          ("tavlo-screens-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
    for (size_t i = std::filesystem::temp_directory_path().string().size() + 1; i < dir.size(); ++i)
      if (dir[i] == '/') dir[i] = '_';
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    PlayerPrefs::SetDirectory(dir);
    PlayerPrefs::HasKey(GameData::KEY_COINS);
    LocalAdsNetwork::Instance().ResetState();
    LocalAnalyticsSink::Instance().Clear();
  }
  void TearDown() override {
    Engine::Get().Reset();
    Time::timeScale = 1;
    GameData::ResetStatics();
    Clock::SetOverride(std::nullopt);
    PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
  }

  static void SetClock(const std::string& when) { Clock::SetOverride(DateTime::Parse(when)); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Get().RunFrame();
  }

  // What the first scene keeps for the whole run.
  static void KeptObjects() {
    GameObject* items = GameObject::Create("GameDataController");
    auto* info = items->AddComponent<ItemInfo>();
    info->lstItem = {{0, "coin", 50, 1}, {1, "mush", 100, 0}, {2, "diamond", 350, 0}};
    info->itemFlower = {0, kFlowerPrice};
    info->itemMush = {1, kMushPrice};
    info->itemShowHidden = {2, kShowHiddenPrice};
    items->AddComponent<GameDataController>()->item = info;
    GameObject* effects = GameObject::Create("SoundBase");
    auto* sb = effects->AddComponent<SoundBase>();
    sb->audioSource = effects->AddComponent<AudioSource>();
    GameObject* music = GameObject::Create("BGSounds");
    auto* bg = music->AddComponent<BGSounds>();
    bg->audioSource = music->AddComponent<AudioSource>();
    CreateServiceObjects();
    Frames(3);  // the kept objects start and the first adverts load
  }

  // Opens a screen by name, as the game does, and lets it start.
  static void Open(const std::string& scene) {
    SceneManager::LoadScene(scene);
    Frames(2);
  }
  void OpenWithKept(const std::string& scene) {
    KeptObjects();
    Open(scene);
  }

  // Presses a shown button as a scripted tap would; fails the test when it is not there to press.
  static void Tap(const std::string& name) { ASSERT_TRUE(UISystem::Tap(name)) << "no tappable '" << name << "'"; }

  // Shown or not.
  static GameObject* Find(const std::string& name) {
    for (auto& o : Engine::Get().objects())
      if (!o->isDestroyed() && !o->isTemplate() && o->name == name) return o.get();
    return nullptr;
  }
  static std::string TextOf(const std::string& name) {
    GameObject* g = Find(name);
    auto* t = g ? g->GetComponent<Text>() : nullptr;
    return t ? t->text : "<no text " + name + ">";
  }
  static bool Shown(const std::string& name) {
    GameObject* g = Find(name);
    return g && g->activeInHierarchy();
  }
  // The shop on screen (or the first one when none shows).
  static PanelShopControl* Shop() {
    if (auto* s = GameObject::FindObjectOfType<PanelShopControl>()) return s;
    return GameObject::FindObjectOfType<PanelShopControl>(true);
  }

  static void SetCoins(int coins) { PlayerPrefs::SetInt(GameData::KEY_COINS, coins); }
  static int Coins() { return GameData::GetCoin(); }
  static int Bombs() { return GameData::GetTotalItem(true); }
  static int Powers() { return GameData::GetTotalItem(false); }

  static int EventCount(const std::string& name) {
    int n = 0;
    for (auto& e : LocalAnalyticsSink::Instance().events()) n += e.name == name;
    return n;
  }
  static bool HasButtonEvent(const std::string& button) {
    for (auto& e : LocalAnalyticsSink::Instance().events())
      if (e.name == "tab_button" && e.params.value("name", "") == button) return true;
    return false;
  }
  static LocalAdsNetwork& net() { return LocalAdsNetwork::Instance(); }
  static StoreLocal& store() { return StoreLocal::Instance(); }
};

}  // namespace tavlo::test
