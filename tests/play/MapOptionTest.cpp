// The runner's --map: an arena map played with the rules of a level number.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "TavloRun.h"
#include "engine/core/Json.h"

namespace tavlo::test {
namespace {

std::string Arena(const char* name) {
  return (std::filesystem::path(__FILE__).parent_path() / "arenas" / name).string();
}

Json RunReport(const std::string& args) {
  auto dir = std::filesystem::temp_directory_path() / ("tavlo-map-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  auto [code, out] = RunTavlo("--headless --report --frames 90 --data-dir " + dir.string() + " " + args);
  std::filesystem::remove_all(dir);
  EXPECT_EQ(code, 0) << args;
  Json r = Json::parse(out, nullptr, false);
  EXPECT_FALSE(r.is_discarded()) << out;
  return r;
}

TEST(MapOption, PlaysTheArenaWithTheRulesOfTheLevelNumber) {
  // Alone it stands for level 1: the arena's start (x 12) and level 1's missions.
  Json r = RunReport("--map " + Arena("flat.tmj"));
  EXPECT_EQ(r["scene"], "mainPlay");
  EXPECT_EQ(r["play"]["curLevel"], 1);
  EXPECT_EQ(r["errors"], 0);
  ASSERT_TRUE(r["hero"].is_object());
  EXPECT_NEAR(r["hero"]["position"][0].get<float>(), 12, 0.1f);
  EXPECT_GT(r["hero"]["position"][1].get<float>(), 2.f);
  // With --level, that level's number and missions (level 2: 15 and 2 left).
  r = RunReport("--level 2 --map " + Arena("flat.tmj"));
  EXPECT_EQ(r["play"]["curLevel"], 2);
  EXPECT_EQ(r["play"]["totalM1"], 15);
  EXPECT_NEAR(r["hero"]["position"][0].get<float>(), 12, 0.1f);
}

TEST(MapOption, AMissingOrBrokenFileGoesBackToTheMapAsABadLevelDoes) {
  auto broken = std::filesystem::temp_directory_path() / ("tavlo-broken-" + std::to_string(::getpid()) + ".tmj");
  FILE* f = std::fopen(broken.c_str(), "w");
  ASSERT_TRUE(f);
  std::fputs("{\"width\": 3,\n \"height\": oops}\n", f);
  std::fclose(f);
  for (const std::string& file : {Arena("no-such-arena.tmj"), broken.string()}) {
    Json r = RunReport("--map " + file);
    EXPECT_EQ(r["scene"], "mapMenu") << file;
    EXPECT_GE(r["errors"].get<int>(), 1) << file;
  }
  std::filesystem::remove(broken);
  EXPECT_EQ(RunTavlo("--headless --map").first, 2);
}

}  // namespace
}  // namespace tavlo::test
