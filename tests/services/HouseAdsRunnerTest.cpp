// The more-games panel against tavlo-backend in headless runs of the game: the first run fetches
// the configuration and the catalogue and caches the pictures, the next one shows the tiles; the
// stored stars stay as they were; a tap on a tile reports the click.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "BackendProcess.h"
#include "TavloRun.h"
#include "engine/core/Json.h"

namespace tavlo::test {
namespace {

TEST(HouseAdsRunner, TheMoreGamesPanelShowsTheLocalBackendsTilesAndLeavesTheStarsAlone) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("tavlo-house-ads-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  BackendProcess backend((dir / "backend.db").string());
  ASSERT_FALSE(backend.url().empty());
  const std::string input = (dir / "taps.input").string();
  {
    std::ofstream f(input);
    f << "20 tap ClaimButton\n60 tap ShowMoreGame\n";  // the holiday gift may be up first
  }
  const std::string common = "--headless --report --scene mainMenu --frames 90 --data-dir " + (dir / "data").string() +
                             " --ads-backend " + backend.url() + " --input " + input;
  auto [code1, out1] = RunTavlo(common);
  ASSERT_EQ(code1, 0) << out1;
  Json first = Json::parse(out1, nullptr, false);
  ASSERT_FALSE(first.is_discarded()) << out1;
  EXPECT_EQ(first["services"]["configLoaded"], true);
  EXPECT_EQ(first["services"]["moreGamesOpen"], true);
  EXPECT_EQ(first["services"]["moreGames"], 0);  // pictures cached; the tiles come with the next run
  EXPECT_EQ(first["services"]["reports"]["impression"]["sent"], 1);
  EXPECT_EQ(first["services"]["reports"]["impression"]["failed"], 0);
  // Level stars under "11".."14", the house ads' ids, are not touched.
  for (const char* level : {"11", "12", "13", "14"}) EXPECT_FALSE(first["prefs"].contains(level)) << level;

  {
    std::ofstream f(input);
    f << "20 tap ClaimButton\n60 tap ShowMoreGame\n70 tap MoreGame_12\n";
  }
  auto [code2, out2] = RunTavlo(common);
  ASSERT_EQ(code2, 0) << out2;
  Json second = Json::parse(out2, nullptr, false);
  ASSERT_FALSE(second.is_discarded()) << out2;
  EXPECT_EQ(second["services"]["moreGames"], 3);
  EXPECT_EQ(second["services"]["houseAds"], 3);
  EXPECT_EQ(second["services"]["reports"]["click"]["sent"], 1);
  EXPECT_EQ(second["services"]["reports"]["click"]["failed"], 0);
  for (const char* level : {"11", "12", "13", "14"}) EXPECT_FALSE(second["prefs"].contains(level)) << level;
  fs::remove_all(dir);
}

// The back key over the more-games panel only closes the panel; the next one does what the screen
// under it does (the menu quits, the map goes back to the menu).
TEST(HouseAdsRunner, TheBackKeyClosesTheMoreGamesPanelBeforeTheScreenUnderItHearsIt) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("tavlo-house-back-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  struct Case {
    std::string taps, screen, screenAtEnd;
    bool quits;
  };
  // From the main menu, where the service object starts; the holiday gift may be up first.
  for (const Case& c :
       {Case{"20 tap ClaimButton\n30 tap ShowMoreGame\n", "mainMenu", "mainMenu", true},
        Case{"20 tap ClaimButton\n25 tap ButtonPlay\n30 tap CallShowMoreGame\n", "mapMenu", "mainMenu", false}}) {
    SCOPED_TRACE(c.screen);
    const std::string input = (dir / "keys.input").string();
    {
      std::ofstream f(input);
      f << c.taps << "40 key Escape down\n41 key Escape up\n";
    }
    const std::string common =
        "--headless --report --scene mainMenu --data-dir " + (dir / "data").string() + " --input " + input;
    auto [code1, out1] = RunTavlo(common + " --frames 55");
    ASSERT_EQ(code1, 0) << out1;
    Json first = Json::parse(out1, nullptr, false);
    ASSERT_FALSE(first.is_discarded()) << out1;
    EXPECT_EQ(first["frames"], 55) << "the first back key does not end the run";
    EXPECT_EQ(first["scene"], c.screen);
    EXPECT_EQ(first["services"]["moreGamesOpen"], false);

    {
      std::ofstream f(input, std::ios::app);
      f << "60 key Escape down\n61 key Escape up\n";
    }
    auto [code2, out2] = RunTavlo(common + " --frames 150");
    ASSERT_EQ(code2, 0) << out2;
    Json second = Json::parse(out2, nullptr, false);
    ASSERT_FALSE(second.is_discarded()) << out2;
    EXPECT_EQ(second["scene"], c.screenAtEnd);
    if (c.quits) {
      EXPECT_LE(second["frames"].get<int>(), 62);
    } else {
      EXPECT_EQ(second["frames"], 150);
    }
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tavlo::test
