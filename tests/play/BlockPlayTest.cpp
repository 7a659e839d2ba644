// Level 1 played headless through the real binary with scripted keys: the first bonus block's coin,
// the mushroom from the next one caught on the ground, the grown hero breaking a brick, and the
// hidden block found by jumping into it, with a hop over the first worm.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "TavloRun.h"
#include "engine/core/Json.h"

namespace tavlo::test {
namespace {

// The keys of the walk. The hero starts at x 3.5 and runs 3 units a second; the first bonus block
// is at x 16.5, the mushroom block at 21.5 in the row of bricks from 20 to 24, the hidden block at
// 33.5, all 3.5 above the ground.
constexpr const char* kWalk =
    "10 tap btnStartMission\n"
    "200 key Right down\n461 key Right up\n"  // under the first bonus block
    "470 key Space down\n495 key Space up\n"  // its coin
    "530 key Right down\n630 key Right up\n"  // under the mushroom block
    "640 key Space down\n665 key Space up\n"  // the mushroom comes out
    "700 key Right down\n"                    // wait for it on the ground, right of the row,
    "761 key Space down\n767 key Space up\n"  // hopping over the worm on the way
    "840 key Right up\n"
    "1150 key Left down\n1261 key Left up\n"    // back under the last brick of the row, now big
    "1270 key Space down\n1295 key Space up\n"  // it breaks
    "1340 key Right down\n1520 key Right up\n"  // under the hidden block
    "1530 key Space down\n1555 key Space up\n";

struct PlayRun {
  int code = -1;
  Json report;
};

PlayRun Play(const std::string& name, int frames) {
  auto dir = std::filesystem::temp_directory_path() / ("tavlo-blockplay-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string input = (dir / "walk.input").string();
  std::ofstream(input) << kWalk;
  auto [code, out] = RunTavlo("--headless --report --level 1 --frames " + std::to_string(frames) + " --input " + input +
                              " --data-dir " + dir.string());
  PlayRun r;
  r.code = code;
  r.report = Json::parse(out, nullptr, false);
  std::filesystem::remove_all(dir);
  return r;
}

// The shop's reveal bought in the main menu with a coin pack, then level 1 from the map, straight
// right along the ground to under the hidden block, and a jump into it.
constexpr const char* kRevealedWalk =
    "20 tap CallShowShop\n25 tap 1000_coin\n30 tap StoreConfirm\n35 tap CloseBuySuccess\n"
    "40 tap ShowHidden\n45 tap CloseBuySuccess\n50 tap ClosePanelShop\n55 tap ButtonPlay\n65 tap 1\n"
    "100 tap btnStartMission\n"
    "110 key Right down\n"
    "540 key Space down\n546 key Space up\n"  // over the first worm
    "711 key Right up\n"                      // under the hidden block
    "720 key Space down\n745 key Space up\n";

Json PlayFromMenu(const std::string& name, const std::string& script, int frames) {
  auto dir = std::filesystem::temp_directory_path() / ("tavlo-blockplay-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string input = (dir / "walk.input").string();
  std::ofstream(input) << script;
  auto [code, out] = RunTavlo("--headless --report --frames " + std::to_string(frames) + " --input " + input +
                              " --data-dir " + dir.string());
  std::filesystem::remove_all(dir);
  if (code != 0) return Json();
  return Json::parse(out, nullptr, false);
}

int Count(const Json& section, const char* kind) { return section.contains(kind) ? section[kind].get<int>() : 0; }

TEST(BlockPlay, MushroomIsOutButNotYetTaken) {
  PlayRun r = Play("early", 720);
  ASSERT_EQ(r.code, 0);
  ASSERT_FALSE(r.report.is_discarded());
  EXPECT_EQ(r.report["blocks"]["bumped"], 2);
  EXPECT_EQ(Count(r.report["items"]["spawned"], "coin"), 1);
  EXPECT_EQ(Count(r.report["items"]["spawned"], "mush"), 1);
  EXPECT_EQ(Count(r.report["items"]["pickedUp"], "mush"), 0);
  EXPECT_EQ(r.report["hero"]["size"], "small");
  EXPECT_EQ(r.report["prefs"]["Coins"], 1);
}

TEST(BlockPlay, WalkThroughTheFirstBlocksOfLevelOne) {
  PlayRun r = Play("full", 1650);
  ASSERT_EQ(r.code, 0);
  ASSERT_FALSE(r.report.is_discarded());
  const Json& rep = r.report;
  EXPECT_EQ(rep["hero"]["size"], "big") << "the mushroom walked into him";
  EXPECT_EQ(rep["gameData"]["playerHasMush"], true);
  EXPECT_EQ(Count(rep["items"]["pickedUp"], "mush"), 1);
  EXPECT_EQ(rep["blocks"]["broken"], 1);
  EXPECT_EQ(rep["prefs"]["yIvo-DestroyableBlock"], 1);
  EXPECT_EQ(rep["blocks"]["hiddenFound"], 1);
  EXPECT_EQ(rep["prefs"]["yIvo-FoundHiddenBlock"], 1);
  EXPECT_EQ(Count(rep["items"]["spawned"], "coin"), 2) << "the first block's and the hidden block's";
  EXPECT_EQ(rep["prefs"]["Coins"], 2);
  EXPECT_EQ(rep["gameData"]["totalCoinx2"], 2);
  EXPECT_EQ(rep["play"]["totalM1"], 10 - 2) << "level 1's first mission counts coins";
  // Two block coins at the table's coin score of 50, the mushroom's 500 and the brick's 10.
  ASSERT_TRUE(rep["gameData"].contains("scores"));
  EXPECT_EQ(rep["gameData"]["scores"].get<double>(), 2 * 50 + 500 + 10);
  EXPECT_EQ(rep["play"]["gameState"], "RUNNING");
}

// Revealed from the start, the hidden block is solid before the hero comes: his head meets its
// underside, and it bumps as a bonus block does, giving its coin.
TEST(BlockPlay, AHiddenBlockRevealedByTheShopStillGivesItsCoin) {
  Json r = PlayFromMenu("revealed", kRevealedWalk, 820);
  ASSERT_TRUE(r.is_object());
  ASSERT_EQ(r["scene"], "mainPlay");
  EXPECT_EQ(r["prefs"]["Coins"], 1000 - 200 + 1) << "the pack, the reveal, and the block's coin";
  EXPECT_EQ(r["blocks"]["bumped"], 1);
  EXPECT_EQ(r["blocks"]["hiddenFound"], 0) << "a bump of a revealed block is no find";
  EXPECT_EQ(Count(r["items"]["spawned"], "coin"), 1);
  EXPECT_EQ(r["gameData"]["totalCoinx2"], 1);
  EXPECT_LT(r["hero"]["position"][1].get<double>(), 3.5) << "he stands under it: it stayed solid";
}

}  // namespace
}  // namespace tavlo::test
