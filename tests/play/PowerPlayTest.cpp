// The hero's powers played by the runner with scripted keys and taps: the in-level power booster
// grows him where he stands, facing the way he faced; a won level played again keeps his power.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TavloRun.h"
#include "engine/core/Json.h"

namespace tavlo::test {
namespace {

Json Play(const std::string& name, const std::string& script, int frames) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("tavlo-powerplay-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "input.txt") << script;
  // In the holiday season, so the gift gives the power boosters the HUD's button spends.
  auto [code, out] = RunTavlo("--headless --report --clock 2026-12-20T10:00:00 --frames " + std::to_string(frames) +
                              " --input " + (dir / "input.txt").string() + " --data-dir " + dir.string());
  std::filesystem::remove_all(dir);
  if (code != 0) return Json();
  return Json::parse(out, nullptr, false);
}

// The gift's boosters, level 1 from the map, a short run one way, then the HUD's power booster.
std::string GrowAfterRunning(const char* key) {
  return std::string("20 tap ClaimButton\n40 tap ButtonPlay\n50 tap 1\n80 tap btnStartMission\n") + "90 key " + key +
         " down\n100 key " + key + " up\n110 tap UseMush\n";
}

TEST(PowerPlay, TheBoosterGrowsHimFacingTheWayHeFaced) {
  struct Case {
    const char* key;
    const char* facing;
  };
  for (const Case c : {Case{"Left", "left"}, Case{"Right", "right"}}) {
    SCOPED_TRACE(c.key);
    // 190 frames after the tap: the grow's five flickers and its last 1.5 s are over.
    Json r = Play(c.key, GrowAfterRunning(c.key), 300);
    ASSERT_TRUE(r.is_object());
    ASSERT_EQ(r["scene"], "mainPlay");
    EXPECT_EQ(r["prefs"]["ITEM-POWER"], 3 - 1) << "one booster spent";
    EXPECT_EQ(r["hero"]["size"], "big");
    EXPECT_EQ(r["hero"]["facing"], c.facing);
  }
}

// The journey's walk through level 1 (the gift, the map, the pole and the castle) with the power
// booster spent at the start, and the level-complete panel's replay instead of its way to the map.
std::string ReplayAfterAPoweredWin() {
  std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "JourneyWalk.input");
  std::string script, line;
  while (std::getline(in, line)) {
    if (line == "3670 tap CallShowMapMenu") line = "3670 tap CallReStartGame";
    script += line + "\n";
    if (line == "80 tap btnStartMission") script += "81 tap UseMush\n";
  }
  return script;
}

// Played again after a win, the level starts with the powers he held at the finish: the fresh
// start's reset of the powers is for a level opened from the map or the next-level button.
TEST(PowerPlay, AReplayOfTheWonLevelKeepsThePowerHeldAtTheFinish) {
  const std::string script = ReplayAfterAPoweredWin();
  ASSERT_NE(script.find("3670 tap CallReStartGame"), std::string::npos);
  Json won = Play("won", script, 3660);
  ASSERT_TRUE(won.is_object());
  ASSERT_TRUE(won["finish"]["reached"].get<bool>());
  ASSERT_EQ(won["result"]["panel"], "complete");
  ASSERT_EQ(won["hero"]["size"], "big");

  Json r = Play("replay", script, 3800);
  ASSERT_TRUE(r.is_object());
  EXPECT_EQ(r["scene"], "mainPlay");
  EXPECT_FALSE(r["finish"]["reached"].get<bool>()) << "a new play of the level";
  EXPECT_EQ(r["play"]["gameState"], "PAUSE") << "its mission popup is up";
  EXPECT_EQ(r["gameData"]["level"], 1);
  EXPECT_EQ(r["gameData"]["playerHasMush"], true);
  EXPECT_EQ(r["hero"]["size"], "big");
  EXPECT_EQ(r["prefs"]["ITEM-POWER"], 3 - 1) << "kept, not spent again";
}

}  // namespace
}  // namespace tavlo::test
