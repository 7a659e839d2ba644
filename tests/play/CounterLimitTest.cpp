// Counters at the top of int: level 1 played headless through the real binary on a store whose
// balance and statistics are one short of the largest int. Picking up coins, breaking a brick and
// finding a hidden block must stop there, never wrap to a negative balance.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TavloRun.h"
#include "engine/core/Json.h"
#include "engine/core/PlayerPrefs.h"

namespace tavlo::test {
namespace {

constexpr int kMax = 2147483647;

// The walk of the block play test: two block coins, a brick broken, the hidden block found.
constexpr const char* kWalk =
    "10 tap btnStartMission\n"
    "200 key Right down\n461 key Right up\n"
    "470 key Space down\n495 key Space up\n"
    "530 key Right down\n630 key Right up\n"
    "640 key Space down\n665 key Space up\n"
    "700 key Right down\n840 key Right up\n"
    "1150 key Left down\n1261 key Left up\n"
    "1270 key Space down\n1295 key Space up\n"
    "1340 key Right down\n1520 key Right up\n"
    "1530 key Space down\n1555 key Space up\n";

TEST(CounterLimit, CoinsAndStatisticsStopAtTheLargestInt) {
  auto dir = std::filesystem::temp_directory_path() / ("tavlo-counterlimit-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  PlayerPrefs::SetDirectory(dir.string());
  PlayerPrefs::SetInt("Coins", kMax - 1);
  PlayerPrefs::SetInt("yIvo-DestroyableBlock", kMax);
  PlayerPrefs::SetInt("yIvo-FoundHiddenBlock", kMax);
  PlayerPrefs::Close();
  const std::string input = (dir / "walk.input").string();
  std::ofstream(input) << kWalk;
  auto [code, out] =
      RunTavlo("--headless --report --level 1 --frames 1650 --input " + input + " --data-dir " + dir.string());
  ASSERT_EQ(code, 0) << "a sanitizer stops the run on an overflow";
  Json rep = Json::parse(out, nullptr, false);
  ASSERT_FALSE(rep.is_discarded()) << out;
  EXPECT_EQ(rep["gameData"]["totalCoinx2"], 2) << "the walk still takes its two coins";
  EXPECT_EQ(rep["prefs"]["Coins"], kMax);
  EXPECT_EQ(rep["prefs"]["yIvo-DestroyableBlock"], kMax);
  EXPECT_EQ(rep["prefs"]["yIvo-FoundHiddenBlock"], kMax);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tavlo::test
