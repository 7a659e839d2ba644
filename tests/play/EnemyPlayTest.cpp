// The enemies in the real game, headless with scripted keys: a stomp on each shipped level, a worm
// that kills a small hero who walks into it, and a turtle's shell kicked into a worm on an arena map.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TavloRun.h"
#include "engine/core/Json.h"

namespace tavlo::test {
namespace {

class EnemyPlay : public ::testing::Test {
 protected:
  std::filesystem::path dir;
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("tavlo-enemy-play-" + std::to_string(::getpid()) + "-" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  Json Play(const std::string& args, const std::string& keys, int frames) {
    std::filesystem::remove_all(dir / "data");
    const auto input = dir / "walk.input";
    std::ofstream(input) << keys;
    auto [code, out] = RunTavlo("--headless --report " + args + " --frames " + std::to_string(frames) + " --input " +
                                input.string() + " --data-dir " + (dir / "data").string());
    EXPECT_EQ(code, 0);
    return Json::parse(out, nullptr, false);
  }
  static std::string Arena(const char* name) {
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "enemies" / "arenas" / name).string();
  }
};

// The hero runs right from the start and jumps once, landing on the first worm that comes his way.
TEST_F(EnemyPlay, EachShippedLevelHasAWormToStomp) {
  struct Case {
    int level, jump;
  };
  for (const Case& c : {Case{1, 408}, Case{2, 348}, Case{3, 306}, Case{6, 348}}) {
    SCOPED_TRACE(c.level);
    const std::string keys = "10 tap btnStartMission\n12 key Right down\n" + std::to_string(c.jump) +
                             " key Space down\n" + std::to_string(c.jump + 4) + " key Space up\n";
    Json r = Play("--level " + std::to_string(c.level), keys, c.jump + 120);
    ASSERT_TRUE(r.is_object());
    const Json& e = r["enemies"];
    EXPECT_GE(e["killed"].value("worm", 0), 1);
    EXPECT_GE(e["byCause"]["stomp"].get<int>(), 1);
    EXPECT_EQ(e["score"], 100) << "the stomp's bonus";
    EXPECT_EQ(e["heroHurt"], 0);
    EXPECT_GE(e["alive"].value("worm", 0), 1) << "the others live on";
    EXPECT_NE(r["hero"]["playerState"], "DIE");
  }
}

TEST_F(EnemyPlay, ASmallHeroWhoWalksIntoAWormGetsTheReviveOffer) {
  Json r = Play("--level 1", "10 tap btnStartMission\n12 key Right down\n", 700);
  ASSERT_TRUE(r.is_object());
  EXPECT_EQ(r["enemies"]["heroHurt"], 1);
  EXPECT_EQ(r["hero"]["playerState"], "DIE");
  EXPECT_EQ(r["result"]["panel"], "revive");
  EXPECT_LT(r["hero"]["position"][0].get<double>(), 27.5) << "he met the first worm on its way";
  EXPECT_EQ(r["enemies"]["killed"].size(), 0u);
}

// The arena: the hero at x 3.5, a turtle at 9 walking towards him, a worm at 24, walls at both ends.
TEST_F(EnemyPlay, ATurtleStompedIntoItsShellAndKickedKnocksOffAWorm) {
  Json r = Play("--map " + Arena("ShellArena.tmj"),
                "10 tap btnStartMission\n12 key Right down\n30 key Space down\n52 key Space up\n", 400);
  ASSERT_TRUE(r.is_object());
  const Json& e = r["enemies"];
  EXPECT_EQ(e["killed"], Json({{"worm", 1}}));
  EXPECT_EQ(e["byCause"]["shell"], 1);
  EXPECT_GE(e["sideHits"].get<int>(), 1) << "the kick";
  EXPECT_EQ(e["score"], 200) << "100 for the withdraw, 100 for the worm";
  EXPECT_EQ(e["alive"], Json({{"turtle", 1}}));
  EXPECT_EQ(e["heroHurt"], 0);
  // Level 1 counts worms: the shell's kill is the first of its three.
  EXPECT_EQ(r["play"]["totalM2"], 2);
}

}  // namespace
}  // namespace tavlo::test
