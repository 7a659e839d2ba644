// Counters at the top of int: level 1 played headless through the real binary on a store whose
// balance is the largest int. The coin of the first block must leave it there, never wrap it to a
// negative balance.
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

// The start of the block play test's walk: under the first bonus block, its coin, before any enemy.
constexpr const char* kWalk =
    "10 tap btnStartMission\n"
    "200 key Right down\n461 key Right up\n"
    "470 key Space down\n495 key Space up\n";

TEST(CounterLimit, ACoinOnTopOfTheLargestBalanceKeepsIt) {
  auto dir = std::filesystem::temp_directory_path() / ("tavlo-counterlimit-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  PlayerPrefs::SetDirectory(dir.string());
  PlayerPrefs::SetInt("Coins", kMax);
  PlayerPrefs::Close();
  const std::string input = (dir / "walk.input").string();
  std::ofstream(input) << kWalk;
  auto [code, out] =
      RunTavlo("--headless --report --level 1 --frames 720 --input " + input + " --data-dir " + dir.string());
  ASSERT_EQ(code, 0) << "a sanitizer stops the run on an overflow";
  Json rep = Json::parse(out, nullptr, false);
  ASSERT_FALSE(rep.is_discarded()) << out;
  EXPECT_EQ(rep["gameData"]["totalCoinx2"], 1) << "the walk still takes the block's coin";
  EXPECT_EQ(rep["prefs"]["Coins"], kMax);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tavlo::test
