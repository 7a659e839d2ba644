// The stand-alone kinds in the real game, headless with scripted keys on the arenas of
// tests/kinds/arenas (written by kinds.py), with the missions of level 11 ("mummies" 4).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TavloRun.h"
#include "engine/core/Json.h"

namespace tavlo::test {
namespace {

class KindsPlay : public ::testing::Test {
 protected:
  std::filesystem::path dir;
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("tavlo-kinds-play-" + std::to_string(::getpid()) + "-" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  Json Play(const std::string& arena, const std::string& keys, int frames, int level = 11) {
    std::filesystem::remove_all(dir / "data");
    const auto input = dir / "walk.input";
    std::ofstream(input) << "10 tap btnStartMission\n" << keys;
    const std::string map = (std::filesystem::path(__FILE__).parent_path() / "arenas" / (arena + ".tmj")).string();
    auto [code, out] =
        RunTavlo("--headless --report --level " + std::to_string(level) + " --map " + map + " --frames " +
                 std::to_string(frames) + " --input " + input.string() + " --data-dir " + (dir / "data").string());
    EXPECT_EQ(code, 0);
    Json r = Json::parse(out, nullptr, false);
    EXPECT_TRUE(r.is_object()) << out;
    return r;
  }
};

// The mummy walks at the hero standing at his start and kills him; the same mummy stomped on the way
// dies for 100 and one of level 11's four mummies.
TEST_F(KindsPlay, AMummyKillsASmallHeroAndDiesToAStomp) {
  Json r = Play("mummy", "", 500);
  EXPECT_EQ(r["enemies"]["heroHurt"], 1);
  EXPECT_EQ(r["hero"]["playerState"], "DIE");
  EXPECT_EQ(r["enemies"]["alive"], Json({{"mummies", 1}}));

  r = Play("mummy", "12 key Right down\n76 key Space down\n80 key Space up\n", 180);
  const Json& e = r["enemies"];
  EXPECT_EQ(e["killed"], Json({{"mummies", 1}}));
  EXPECT_EQ(e["byCause"]["stomp"], 1);
  EXPECT_EQ(r["gameData"]["scores"], 100);
  EXPECT_EQ(r["play"]["totalM1"], 3);
  EXPECT_EQ(e["heroHurt"], 0);
  EXPECT_EQ(e["alive"].size(), 0u);
}

// The hero waits 3 to the right of the box: it opens and its three mummies walk off to the left.
TEST_F(KindsPlay, TheBoxReleasesItsThreeMummies) {
  Json r = Play("mummy_box", "", 700);
  EXPECT_EQ(r["enemies"]["alive"], Json({{"mummies", 3}}));
  EXPECT_EQ(r["play"]["placeholders"], Json({{"mummy_box", 1}}));
  EXPECT_EQ(r["enemies"]["heroHurt"], 0);
}

TEST_F(KindsPlay, ABatSwoopsThroughTheHeroWhereHeStands) {
  Json r = Play("bat", "", 300);
  EXPECT_EQ(r["enemies"]["heroHurt"], 1);
  EXPECT_EQ(r["hero"]["playerState"], "DIE");
}

// The ghost drifts at the hero standing still and kills him; jumped on as it comes, it dies for 100.
TEST_F(KindsPlay, AGhostKillsAHeroWhoWaitsAndDiesToAStomp) {
  Json r = Play("ghost", "", 700);
  EXPECT_EQ(r["enemies"]["heroHurt"], 1);
  EXPECT_EQ(r["hero"]["playerState"], "DIE");

  r = Play("ghost", "540 key Space down\n546 key Space up\n", 640);
  EXPECT_EQ(r["enemies"]["killed"], Json({{"ghost", 1}}));
  EXPECT_EQ(r["enemies"]["byCause"]["stomp"], 1);
  EXPECT_EQ(r["gameData"]["scores"], 100);
  EXPECT_EQ(r["enemies"]["heroHurt"], 0);
}

// A small hero who waits is safe from the kinds that stay at their spot, and running into one kills
// him; the walking cactus, the octopus and the fish come to him.
TEST_F(KindsPlay, EveryTouchKindKillsASmallHeroWhoRunsIntoIt) {
  struct Case {
    const char* arena;
    bool comes;
  };
  for (const Case& c : {Case{"flower_fly", false}, Case{"cactus", false}, Case{"flying_fish", false},
                        Case{"walking_cactus", true}, Case{"octopus", true}, Case{"fish", true}}) {
    SCOPED_TRACE(c.arena);
    Json r = Play(c.arena, "", 900);
    EXPECT_EQ(r["enemies"]["heroHurt"], c.comes ? 1 : 0);
    EXPECT_EQ(r["enemies"]["alive"], Json({{c.arena, 1}}));
    if (c.comes) continue;
    r = Play(c.arena, "100 key Right down\n", 400);
    EXPECT_EQ(r["enemies"]["heroHurt"], 1);
    EXPECT_EQ(r["hero"]["playerState"], "DIE");
    EXPECT_LT(r["hero"]["position"][0].get<double>(), 7.5) << "where it is";
  }
}

// The boxer walks at a hero who waits, the duck comes within its distance and stones him, the flying
// turtle comes over him and drops a worm: each kills him. The turtle's worm is a copy, no mission name.
TEST_F(KindsPlay, TheBoxerTheDuckAndTheFlyingTurtleComeForAHeroWhoWaits) {
  for (const char* arena : {"boxer", "duck", "fly_turtle"}) {
    SCOPED_TRACE(arena);
    Json r = Play(arena, "", 900);
    EXPECT_EQ(r["enemies"]["heroHurt"], 1);
    EXPECT_EQ(r["hero"]["playerState"], "DIE");
    EXPECT_EQ(r["enemies"]["alive"].value(arena, 0), 1);
    if (std::string(arena) == "fly_turtle") {
      EXPECT_EQ(r["enemies"]["alive"].value("worm(Clone)", 0), 1) << r["enemies"]["alive"].dump();
    }
  }
}

}  // namespace
}  // namespace tavlo::test
