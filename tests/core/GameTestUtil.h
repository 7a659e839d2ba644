#pragma once
// A fresh engine, a fresh preferences store in a temporary directory and fresh run state per test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/GameData.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"

namespace tavlo::test {

class GameTest : public ::testing::Test {
 protected:
  std::string dir;
  void SetUp() override {
    Engine::Get().Reset();
    Time::timeScale = 1;
    GameData::ResetStatics();
    Clock::SetOverride(std::nullopt);
    dir = std::filesystem::temp_directory_path() /
          ("tavlo-core-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    for (size_t i = std::filesystem::temp_directory_path().string().size() + 1; i < dir.size(); ++i)
      if (dir[i] == '/') dir[i] = '_';  // parameterised test names hold '/'
    std::filesystem::remove_all(dir);
    OpenStore();
  }
  // Opens the store with a read: the store's first write after opening is not read back until the
  // next reopen (engine issue, reported), and these tests are about the game's rules.
  void OpenStore() {
    PlayerPrefs::SetDirectory(dir);
    PlayerPrefs::HasKey(GameData::KEY_COINS);
  }
  void TearDown() override {
    Engine::Get().Reset();
    Time::timeScale = 1;
    GameData::ResetStatics();
    Clock::SetOverride(std::nullopt);
    PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
  }
  void Reopen() {
    PlayerPrefs::Close();
    OpenStore();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Get().RunFrame();
  }
};

}  // namespace tavlo::test
