// Level 1 played by the runner with taps on the result panels' buttons: death in the first pit, the
// revive for 500 coins at the marker behind it, the finish, the level-complete panel after the
// interstitial, and the next level.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/GameData.h"
#include "engine/core/Json.h"
#include "engine/core/PlayerPrefs.h"
#include "TavloRun.h"

namespace tavlo::test {
namespace {

struct RunResult {
  int code = -1;
  Json report;
};

RunResult RunGame(const std::string& args) {
  auto [code, out] = RunTavlo(args);
  RunResult r;
  r.code = code;
  r.report = Json::parse(out, nullptr, false);
  return r;
}

class ReviveRunner : public ::testing::Test {
 protected:
  std::filesystem::path dir;
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("tavlo-revive-runner-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
  }
  void TearDown() override {
    PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
  }
  // The run's store holds these coins before it starts.
  void SeedCoins(int coins) {
    PlayerPrefs::SetDirectory(dir.string());
    PlayerPrefs::HasKey(GameData::KEY_COINS);  // open the store before the write
    PlayerPrefs::SetInt(GameData::KEY_COINS, coins);
    PlayerPrefs::Close();
  }
  RunResult Play(int frames) {
    const auto script = std::filesystem::path(__FILE__).parent_path() / "ReviveWalk.input";
    return RunGame("--headless --report --level 1 --frames " + std::to_string(frames) + " --input " + script.string() +
                    " --data-dir " + dir.string());
  }
};

TEST_F(ReviveRunner, DieReviveForCoinsFinishAndGoOnToTheNextLevel) {
  SeedCoins(600);
  RunResult r = Play(3960);
  ASSERT_EQ(r.code, 0);
  ASSERT_FALSE(r.report.is_discarded());
  const Json& result = r.report["result"];
  EXPECT_EQ(result["opened"], Json::array({"revive", "complete"}));
  EXPECT_EQ(result["revivedBy"], Json::array({"coins"}));
  EXPECT_EQ(result["coinsPaid"], 500);
  EXPECT_FLOAT_EQ(result["revivePoint"]["X"].get<float>(), 30.5f) << "the marker behind the pit";
  EXPECT_EQ(result["revivePoint"]["isHidden"], false);
  EXPECT_EQ(result["stars"], 1);
  EXPECT_GT(result["score"].get<double>(), 0);
  EXPECT_EQ(result["highScore"], result["score"]);
  // The next level's screen, waiting for its mission popup.
  EXPECT_EQ(r.report["scene"], "mainPlay");
  EXPECT_EQ(r.report["play"]["curLevel"], 2);
  EXPECT_EQ(r.report["play"]["gameState"], "PAUSE");
  EXPECT_EQ(r.report["gameData"]["level"], 2);
  EXPECT_EQ(result["reviveUsed"], false) << "a new level has its own revive";
  EXPECT_EQ(r.report["prefs"]["GameLevel"], 2);
  const int coins = r.report["prefs"]["Coins"].get<int>();
  EXPECT_GE(coins, 100) << "500 paid, and the coins picked up on the way";
  EXPECT_LT(coins, 130);
}

TEST_F(ReviveRunner, WithoutTheCoinsTheOfferLeadsToTheShopAndNoRevive) {
  SeedCoins(100);
  RunResult r = Play(1000);
  ASSERT_EQ(r.code, 0);
  ASSERT_FALSE(r.report.is_discarded());
  EXPECT_EQ(r.report["result"]["coinsPaid"], 0);
  EXPECT_EQ(r.report["result"]["revivePoint"], nullptr);
  EXPECT_EQ(r.report["result"]["panel"], "revive") << "still on offer behind the shop";
  EXPECT_EQ(r.report["play"]["curLevel"], 1);
  EXPECT_EQ(r.report["prefs"]["Coins"], 100);
}

}  // namespace
}  // namespace tavlo::test
