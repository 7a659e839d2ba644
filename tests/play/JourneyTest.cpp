// The game played the whole way by the runner, only with scripted taps and keys: the first screen,
// the holiday gift and a booster bought in the main menu, the level map, level 1 to its castle and
// back to the map; and the back key on the map and on the menu.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Json.h"

namespace tavlo::test {
namespace {

struct RunResult {
  int code = -1;
  Json report;
};

class JourneyTest : public ::testing::Test {
 protected:
  std::filesystem::path dir;
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("tavlo-journey-" + std::to_string(::getpid()) + "-" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  RunResult Tavlo(const std::string& args) {
    const std::string cmd =
        std::string(TAVLO_BINARY) + " --headless --report --data-dir " + dir.string() + " " + args + " 2>/dev/null";
    std::string out;
    RunResult r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    r.code = WEXITSTATUS(::pclose(p));
    r.report = Json::parse(out, nullptr, false);
    return r;
  }
  std::string Script(const std::string& text) {
    const auto path = dir / "input.txt";
    std::ofstream(path) << text;
    return path.string();
  }
};

TEST_F(JourneyTest, FromTheFirstScreenThroughLevelOneAndBackToTheMap) {
  const auto walk = std::filesystem::path(__FILE__).parent_path() / "JourneyWalk.input";
  RunResult r = Tavlo("--clock 2026-12-20T10:00:00 --frames 3800 --input " + walk.string());
  ASSERT_EQ(r.code, 0);
  ASSERT_FALSE(r.report.is_discarded());
  const Json& rep = r.report;
  EXPECT_EQ(rep["scene"], "mapMenu");
  // The gift (500 coins, 2 bombs, 3 powers) and the bomb booster bought for 150.
  EXPECT_EQ(rep["prefs"]["ITEM_BOMB"], 3);
  EXPECT_EQ(rep["prefs"]["ITEM-POWER"], 3);
  EXPECT_EQ(rep["prefs"]["quox2_KEY_CLAIM_GIFT"], "2026@12@20@10@0@0");
  const int levelCoins = rep["items"]["pickedUp"].value("coin", 0);
  EXPECT_EQ(rep["prefs"]["Coins"], 350 + levelCoins);
  // Level 1 won: its star, the next level open, the panel's way back to the map.
  EXPECT_TRUE(rep["finish"]["reached"].get<bool>());
  EXPECT_EQ(rep["prefs"]["1"], 1);
  EXPECT_EQ(rep["prefs"]["StarTotal"], 1);
  EXPECT_EQ(rep["prefs"]["GameLevel"], 2);
  EXPECT_EQ(rep["gameData"]["curLevel"], 1);
  EXPECT_FALSE(rep["menus"]["giftShown"].get<bool>());
  EXPECT_TRUE(rep["ads"]["bannerShown"].get<bool>()) << "the map shows the banner again";
}

TEST_F(JourneyTest, TheBackKeyReturnsFromTheMapAndThenLeavesTheGame) {
  RunResult r = Tavlo("--frames 400 --input " + Script("20 tap ButtonPlay\n40 key Escape down\n41 key Escape up\n"
                                                       "60 key Escape down\n"));
  ASSERT_EQ(r.code, 0);
  ASSERT_FALSE(r.report.is_discarded());
  EXPECT_EQ(r.report["scene"], "mainMenu") << "the map's back key opens the menu";
  EXPECT_LE(r.report["frames"].get<int>(), 62) << "and the menu's ends the run at once";
}

TEST_F(JourneyTest, TheMapsMenuButtonGoesBackThroughTheLoadingScreen) {
  RunResult r = Tavlo("--frames 60 --input " + Script("20 tap ButtonPlay\n30 tap CallBackToMenu\n"));
  ASSERT_FALSE(r.report.is_discarded());
  EXPECT_EQ(r.report["scene"], "mainMenu");
  EXPECT_EQ(r.report["gameData"]["curLevel"], 1);
  bool backEvent = false;
  for (auto& e : r.report["analytics"])
    backEvent |= e["event"] == "tab_button" && e["params"]["name"] == "Button_BackToMenu";
  EXPECT_TRUE(backEvent);
}

}  // namespace
}  // namespace tavlo::test
