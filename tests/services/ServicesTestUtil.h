#pragma once
// A fresh engine, preferences in a temporary directory, and the local stand-ins at their defaults.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/GameData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "services/AdmobAds.h"
#include "services/platform/LocalAdsNetwork.h"
#include "services/platform/LocalAnalytics.h"
#include "services/platform/LocalFacebookSdk.h"

namespace tavlo::test {

class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    GameData::ResetStatics();
    dir = (std::filesystem::temp_directory_path() / ("tavlo-services-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name()))
              .string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    PlayerPrefs::SetDirectory(dir);
    // The stand-ins hook into the engine's reset once they exist; make sure they do.
    net().ResetState();
    LocalAnalyticsSink::Instance().Clear();
    LocalAppEventsSink::Instance().Clear();
    LocalFacebookSdk::Instance().ResetState();
  }
  void TearDown() override {
    Engine::Get().Reset();
    PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
  }
  static LocalAdsNetwork& net() { return LocalAdsNetwork::Instance(); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Get().RunFrame();
  }
  // The advertising component started, with its first adverts loaded.
  static AdmobAds* StartAds() {
    auto* ads = GameObject::Create("AdmobAds")->AddComponent<AdmobAds>();
    Frames(2);
    return ads;
  }

  std::string dir;
};

}  // namespace tavlo::test
