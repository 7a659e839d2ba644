// The stand-alone kinds in the real game, headless with scripted keys on the arenas of
// tests/kinds/arenas (written by kinds.py), with the missions of level 11 ("mummies" 4): each moves,
// hurts a small hero, and dies to each of its causes with its points and its counts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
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

// A worm walks at a walking cactus (the hero waits behind a wall): where they overlap the cactus turns
// the worm about, so by the later frame the worm is walking back the way it came, both alive.
TEST_F(KindsPlay, AWalkingCactusTurnsAnEnemyItOverlaps) {
  Json coming = Play("walking_cactus_worm", "", 240);
  Json going = Play("walking_cactus_worm", "", 500);
  const float start = 12 - 3;
  const float near = coming["enemies"]["nearest"].value("worm", 0.f);
  const float far = going["enemies"]["nearest"].value("worm", 0.f);
  EXPECT_LT(near, start - 1) << "it came towards the hero";
  EXPECT_GT(far, near + 1) << "and went back";
  EXPECT_EQ(going["enemies"]["alive"], Json({{"walking_cactus", 1}, {"worm", 1}}));
  EXPECT_EQ(going["enemies"]["heroHurt"], 0);
}

// How the hero comes to kill a kind: with a power from the blocks by his start (the star block over
// him; two mushroom blocks, the second giving the grown hero the fire item), or with a shell he stomps
// and kicks at it. `ready` is a frame by which the means is in hand and nothing has died yet.
struct Means {
  const char* arena;  // the arena is <arena><kind>
  const char* cause;  // what the report puts the kill down to
  std::string keys;
  int ready;
};

// He jumps into the star block, then hops onto it and takes the star.
const Means kStar{"armed_", "shield",
                  "30 key Space down\n40 key Space up\n70 key Right down\n100 key Right up\n102 key Space down\n"
                  "118 key Left down\n125 key Space up\n145 key Left up\n",
                  175};
// He runs under the first mushroom block, bumps it, follows the mushroom, bumps the second block and
// hops onto it to take the fire item; he stands there facing left.
const Means kFire{"armed_", "fireball",
                  "12 key Right down\n92 key Right up\n95 key Space down\n105 key Space up\n240 key Right down\n"
                  "320 key Right up\n330 key Space down\n340 key Space up\n370 key Right down\n400 key Right up\n"
                  "402 key Space down\n418 key Left down\n425 key Space up\n445 key Left up\n",
                  500};
// He lands on the snail, kicks its shell and follows it (a snail more than 10 from him stops acting).
const Means kSnail{"shell_snail_", "shell",
                   "12 key Right down\n40 key Space down\n60 key Space up\n113 key Right up\n125 key Right down\n",
                   130};
// He stomps the turtle into its shell and runs into it: the kick (+100 for the stomp, counted).
const Means kTurtle{"shell_turtle_", "shell", "12 key Right down\n30 key Space down\n52 key Space up\n", 110};

// He runs at the kind on its own arena (it stands 6 ahead of his start) and jumps on it.
const Means kStomp{"", "stomp", "12 key Right down\n", 40};
// He waits where he starts and jumps as it swoops at him.
const Means kStompStill{"", "stomp", "", 40};
// The same on the arena where the kind waits 21 ahead.
const Means kStompFar{"armed_", "stomp", "12 key Right down\n", 40};

// From the fire item: he walks right for `walk` frames, then throws a fireball every 20 frames.
std::string Fire(int walk) {
  std::string keys = "455 key Right down\n" + std::to_string(455 + walk) + " key Right up\n";
  for (int i = 0, f = 460 + walk; i < 20; ++i, f += 20)
    keys += std::to_string(f) + " key X down\n" + std::to_string(f + 4) + " key X up\n";
  return keys;
}
const std::string kWalkOn = "175 key Right down\n";

struct Death {
  const char* kind;
  const Means* means;
  std::string tail;  // the keys after the means
  int frames;
  float score;  // points of the death
  int counted;  // the mission count of its name
  int kills;    // the kill statistic
};

std::ostream& operator<<(std::ostream& o, const Death& d) { return o << d.kind << " by " << d.means->cause; }

class KindDeath : public KindsPlay, public ::testing::WithParamInterface<Death> {};

// The report's kill, its cause and counts, with what the means itself gave (the items' points, the
// turtle's stomp and kick) taken from a run that stops before anything dies.
TEST_P(KindDeath, DiesWithItsPointsAndCounts) {
  const Death& d = GetParam();
  const std::string arena = std::string(d.means->arena) + d.kind;
  Json before = Play(arena, d.means->keys, d.means->ready);
  Json r = Play(arena, d.means->keys + d.tail, d.frames);
  ASSERT_TRUE(before.is_object() && r.is_object());
  EXPECT_EQ(before["enemies"]["killed"].size(), 0u) << "nothing dies before the means is in hand";
  const Json& e = r["enemies"];
  EXPECT_EQ(e["killed"], Json({{d.kind, 1}}));
  EXPECT_EQ(e["byCause"][d.means->cause], 1);
  EXPECT_EQ(e["alive"].value(d.kind, 0), 0);
  EXPECT_EQ(e["heroHurt"], 0);
  EXPECT_EQ(r["gameData"]["scores"].get<float>() - before["gameData"]["scores"].get<float>(), d.score);
  EXPECT_EQ(r["play"]["missionCounts"].value(d.kind, 0) - before["play"]["missionCounts"].value(d.kind, 0), d.counted);
  auto kills = [](const Json& j) {
    const Json& k = j["prefs"]["yIvo-KilledEnemies"];
    return k.is_number() ? k.get<int>() : 0;
  };
  EXPECT_EQ(kills(r) - kills(before), d.kills);
  // Level 11 asks for four mummies.
  if (std::string(d.kind) == "mummies") {
    EXPECT_EQ(r["play"]["totalM1"], 4 - d.counted);
  }
}

// Each kind by each cause its rules give it. The ghost's own fireball rule runs before the fireball's:
// 100 and no count. A flying fish leaps only with the hero within 4, so he walks closer to it.
const Death kDeaths[] = {
    {"mummies", &kFire, Fire(20), 900, 100, 1, 0},
    {"mummies", &kStar, kWalkOn, 700, 100, 1, 0},
    {"mummies", &kSnail, "", 330, 100, 1, 0},
    {"bat", &kFire, Fire(160), 1100, 100, 1, 0},
    {"bat", &kStompStill, "122 key Space down\n136 key Space up\n", 600, 100, 1, 0},
    // He stops within its reach and it swoops through him.
    {"bat", &kStar, "175 key Right down\n495 key Right up\n600 key Right down\n", 1000, 100, 1, 0},
    {"ghost", &kFire, Fire(20), 900, 100, 0, 0},
    {"ghost", &kStar, kWalkOn, 700, 100, 1, 0},
    {"flower_fly", &kFire, Fire(160), 1100, 100, 1, 1},
    {"flower_fly", &kStar, kWalkOn, 900, 100, 1, 1},
    {"flower_fly", &kSnail, "", 330, 100, 1, 1},
    {"cactus", &kFire, Fire(160), 1000, 100, 0, 0},
    {"cactus", &kStar, kWalkOn, 900, 0, 1, 1},
    {"walking_cactus", &kFire, Fire(20), 900, 100, 0, 0},
    {"walking_cactus", &kStar, kWalkOn, 900, 100, 1, 1},
    {"walking_cactus", &kSnail, "", 330, 100, 0, 0},
    {"octopus", &kFire, Fire(140), 1000, 100, 0, 0},
    {"octopus", &kStar, kWalkOn, 900, 0, 0, 0},
    {"fish", &kFire, Fire(20), 900, 100, 1, 1},
    {"fish", &kStar, kWalkOn, 900, 200, 1, 1},
    {"flying_fish", &kFire, Fire(200), 1100, 100, 0, 0},
    {"flying_fish", &kStar, kWalkOn, 900, 0, 1, 1},
    {"boxer", &kFire, Fire(140), 1100, 100, 1, 1},
    {"boxer", &kStar, kWalkOn, 900, 100, 1, 1},
    {"boxer", &kSnail, "", 330, 100, 1, 1},
    {"duck", &kFire, Fire(20), 900, 100, 1, 1},
    {"duck", &kStar, kWalkOn, 900, 100, 1, 1},
    {"duck", &kSnail, "", 330, 100, 1, 1},
    {"duck", &kTurtle, "", 330, 100, 1, 1},
    {"duck", &kStomp, "108 key Space down\n118 key Space up\n", 300, 100, 1, 1},
    // Three stomps: he lands on it, stands on it through each blink and jumps again after it.
    {"boxer", &kStomp,
     "20 key Space down\n40 key Space up\n90 key Right up\n160 key Space down\n170 key Space up\n"
     "260 key Space down\n270 key Space up\n360 key Space down\n370 key Space up\n",
     700, 100, 1, 1},
    // It comes to hover 2 ahead of him: he steps under it and jumps into it.
    {"fly_turtle", &kStar,
     "175 key Right down\n495 key Right up\n600 key Right down\n640 key Right up\n641 key Space down\n"
     "656 key Space up\n",
     900, 100, 1, 1},
    // He jumps from under it and throws at the top of the jump.
    {"fly_turtle", &kFire,
     "455 key Right down\n615 key Right up\n701 key Space down\n737 key X down\n741 key Space up\n741 key X up\n", 1000,
     100, 1, 1},
    // He runs on and jumps as it comes over him, drifting onto it.
    {"fly_turtle", &kStompFar, "360 key Space down\n400 key Right up\n400 key Space up\n", 600, 100, 1, 1},
};

INSTANTIATE_TEST_SUITE_P(EveryKind, KindDeath, ::testing::ValuesIn(kDeaths),
                         [](const ::testing::TestParamInfo<Death>& i) {
                           std::string kind = i.param.kind;
                           const Means* m = i.param.means;
                           return kind + "_" + (m == &kTurtle ? "turtle" : m->cause);
                         });

}  // namespace
}  // namespace tavlo::test
