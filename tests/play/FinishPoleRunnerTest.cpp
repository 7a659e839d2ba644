// The whole level 1 played by the runner from a scripted walk: the report's finish and camera.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/Json.h"
#include "TavloRun.h"

namespace tavlo::test {
namespace {

TEST(FinishPoleRunner, AScriptedWalkThroughLevelOneWinsAndStoresTheStarsAndScores) {
  const auto script = std::filesystem::path(__FILE__).parent_path() / "FinishPoleWalk.input";
  const auto dir = std::filesystem::temp_directory_path() / ("tavlo-finish-runner-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  const std::string out = RunTavlo("--headless --level 1 --frames 3400 --report --input " + script.string() +
                                   " --data-dir " + dir.string()).second;
  Json r = Json::parse(out, nullptr, false);
  ASSERT_FALSE(r.is_discarded()) << out;

  EXPECT_EQ(r["play"]["gameState"], "WIN");
  EXPECT_EQ(r["finish"]["reached"], true);
  EXPECT_EQ(r["finish"]["poleBonus"], 100);  // he meets the pole at its foot
  EXPECT_EQ(r["finish"]["dialogOpened"], true);
  // No mission is done on this walk: one star, stored for level 1 and added to the total once.
  EXPECT_EQ(r["finish"]["starsAwarded"], 1);
  EXPECT_EQ(r["prefs"]["1"], 1);
  EXPECT_EQ(r["prefs"]["StarTotal"], 1);
  EXPECT_GE(r["prefs"]["yIvo-TotalScore"].get<int>(), 100);
  // The camera waits at the level's right end: its right edge 1 past the bound at x 170.
  EXPECT_NEAR(r["camera"]["x"].get<float>(), 170 + 1 - 40.f / 3, 0.2f);
  EXPECT_FLOAT_EQ(r["camera"]["y"].get<float>(), 7.5f);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tavlo::test
