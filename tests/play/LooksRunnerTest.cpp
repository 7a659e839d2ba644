// The game binary run headless with --screenshot at the moments a new player looks at: the start of
// level 1 with the on-screen controls, the mission popup, the pause panel and the revive offer, and
// the play screen's panels tapped by a script. The pictures are kept in the build folder
// (looks-*.png) to be looked at.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TavloRun.h"
#include "core/GameData.h"
#include "engine/core/Json.h"
#include "engine/core/PlayerPrefs.h"

namespace tavlo::test {
namespace {

class LooksRunner : public ::testing::Test {
 protected:
  std::filesystem::path dir;
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("tavlo-looks-runner-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
  }
  // The run's store holds these coins before it starts.
  void SeedCoins(const std::string& name, int coins) {
    PlayerPrefs::SetDirectory((dir / name).string());
    PlayerPrefs::HasKey(GameData::KEY_COINS);  // open the store before the write
    PlayerPrefs::SetInt(GameData::KEY_COINS, coins);
    PlayerPrefs::Close();
  }

  // Runs level 1 with the script, and returns the report; the last frame goes to looks-NAME.png.
  Json Run(const std::string& name, const std::string& script, int frames) {
    const auto input = dir / (name + ".input");
    std::ofstream(input) << script;
    const std::string shot = std::filesystem::absolute("looks-" + name + ".png").string();
    std::filesystem::remove(shot);
    auto [code, out] = RunTavlo("--headless --report --level 1 --frames " + std::to_string(frames) + " --input " +
                                input.string() + " --data-dir " + (dir / name).string() + " --screenshot " + shot);
    EXPECT_EQ(code, 0) << name;
    EXPECT_TRUE(std::filesystem::exists(shot)) << shot;
    // A real picture: the PNG signature and more than a blank frame's few bytes.
    std::ifstream png(shot, std::ios::binary);
    char sig[8] = {};
    png.read(sig, 8);
    EXPECT_EQ(std::string(sig + 1, 3), "PNG") << shot;
    EXPECT_GT(std::filesystem::file_size(shot), 10000u) << shot;
    Json report = Json::parse(out, nullptr, false);
    EXPECT_FALSE(report.is_discarded()) << name;
    return report;
  }
};

TEST_F(LooksRunner, ScreenshotsOfTheStartThePopupThePauseAndTheReviveOffer) {
  Json start = Run("start", "10 tap btnStartMission\n", 200);
  EXPECT_EQ(start["play"]["gameState"], "RUNNING");
  EXPECT_EQ(start["play"]["controlsShown"], true) << "the tap used a pointer";
  EXPECT_EQ(start["play"]["getReady"], false) << "over two seconds after the start";

  Json popup = Run("popup", "", 60);
  EXPECT_EQ(popup["play"]["gameState"], "PAUSE");

  Json pause = Run("pause", "10 tap btnStartMission\n160 tap btnPause\n", 200);
  EXPECT_EQ(pause["play"]["gameState"], "PAUSE");
  EXPECT_EQ(pause["play"]["getReady"], false);

  // Into the first pit with the keyboard: the offer shows a second after the failure dialog.
  Json revive = Run("revive", "10 tap btnStartMission\n12 key Right down\n760 key Right up\n", 890);
  EXPECT_EQ(revive["result"]["panel"], "revive");
  EXPECT_EQ(revive["play"]["controlsShown"], false) << "the keys hid them";
}

TEST_F(LooksRunner, ThePopupTogglesSettingsAndGetReadyAreTappedInAScriptedRun) {
  // No booster owned: the power choice opens the shop; one bought there, chosen again, spent at START.
  SeedCoins("panels", 300);
  Json r = Run("panels",
               "10 tap tgPow\n"
               "20 tap Mush\n"
               "30 tap ClosePanelShop\n"
               "40 tap tgPow\n"
               "50 tap btnStartMission\n"
               "60 tap PrepareStart\n"
               "70 tap CallShowSetting\n"
               "80 tap OffEffect\n"
               "90 tap CloseSetting\n",
               100);
  EXPECT_EQ(r["gameData"]["playerHasMush"], true) << "started big";
  EXPECT_EQ(r["prefs"]["ITEM-POWER"], 0) << "the bought booster was spent";
  EXPECT_EQ(r["prefs"]["effect"], 1) << "effects switched off";
  EXPECT_EQ(r["play"]["getReady"], false) << "the tap ended it";
  EXPECT_EQ(r["play"]["settingsOpen"], false);
  EXPECT_EQ(r["play"]["gameState"], "RUNNING");
}

}  // namespace
}  // namespace tavlo::test
