// The "objects" report section of runs of the test arenas through --map.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "TavloRun.h"
#include "engine/core/Json.h"

namespace tavlo::test {
namespace {

std::string Arena(const std::string& name) {
  return (std::filesystem::path(__FILE__).parent_path() / "arenas" / (name + ".tmj")).string();
}

Json Play(const std::string& arena, const std::string& input, int frames) {
  auto dir = std::filesystem::temp_directory_path() / ("tavlo-objects-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto script = dir / "walk.input";
  FILE* f = std::fopen(script.c_str(), "w");
  std::fputs(input.c_str(), f);
  std::fclose(f);
  auto [code, out] = RunTavlo("--headless --report --frames " + std::to_string(frames) + " --map " + Arena(arena) +
                              " --input " + script.string() + " --data-dir " + dir.string());
  std::filesystem::remove_all(dir);
  EXPECT_EQ(code, 0);
  Json r = Json::parse(out, nullptr, false);
  EXPECT_FALSE(r.is_discarded()) << out;
  return r;
}

TEST(ObjectsReport, CountsTheLiveMoversAndTheHazardThatKilledTheHero) {
  // Walking right from x 3 onto the spikes at x 10.
  Json r = Play("hazards", "10 tap btnStartMission\n12 key Right down\n400 key Right up\n", 420);
  EXPECT_EQ(r["objects"]["hazardHits"], Json({{"Trap", 1}}));
  EXPECT_EQ(r["result"]["panel"], "revive");  // he died there
  EXPECT_EQ(r["objects"]["platforms"], Json::object());

  // Standing still at the start of the movers: every mover is there, none left behind yet.
  r = Play("movers", "10 tap btnStartMission\n", 60);
  EXPECT_EQ(r["objects"]["platforms"], Json({{"MovingPlatformVertical", 1},
                                             {"MovingPlatformHorizontal", 1},
                                             {"MovingPlatformGravity", 1},
                                             {"pHorizontal", 2},
                                             {"Zigzag", 1},
                                             {"PlatformMutilDown", 1},
                                             {"PlatformMutilUp", 1},
                                             {"RotateMotor", 1}}));
  EXPECT_EQ(r["objects"]["hazardHits"], Json::object());
  EXPECT_EQ(r["objects"]["trampolineJumps"], 0);
  EXPECT_EQ(r["objects"]["fallingBlocks"], 0);
  EXPECT_EQ(r["errors"], 0);

  // Walking under the first falling block: it drops and crushes him.
  r = Play("fblock", "10 tap btnStartMission\n12 key Right down\n400 key Right up\n", 420);
  EXPECT_EQ(r["objects"]["fallingBlocks"], 1);
  EXPECT_EQ(r["objects"]["hazardHits"], Json({{"FBlock", 1}}));
}

}  // namespace
}  // namespace tavlo::test
