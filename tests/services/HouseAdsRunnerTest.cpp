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

}  // namespace
}  // namespace tavlo::test
