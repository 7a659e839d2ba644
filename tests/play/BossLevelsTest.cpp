// The boss levels played headless by their committed inputs (tests/levels/LevelN.input): each ends
// in the level-complete panel with both missions done, the next level open and the stars stored; the
// same way in without the stomps leaves a small hero to the boss's touch and the revive offer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "TavloRun.h"
#include "engine/core/Json.h"
#include "engine/core/PlayerPrefs.h"
#include "levels/LevelTable.h"

namespace tavlo::test {
namespace {

std::filesystem::path LevelInput(int level, const std::string& way = "") {
  return SourceRoot() / "tests" / "levels" / ("Level" + std::to_string(level) + way + ".input");
}

std::filesystem::path Arena(const std::string& file) { return SourceRoot() / "tests" / "enemies" / "arenas" / file; }

// The game played as `level` by this input to this frame, from a store whose highest open level is
// that one, as a player who got there has it; `options` adds more (an arena's --map). Each run has a
// data directory of its own, named after `tag`.
Json PlayAs(int level, const std::string& tag, const std::string& input, int frames, const std::string& options = "") {
  const auto dir = std::filesystem::temp_directory_path() / ("tavlo-boss-" + tag + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  PlayerPrefs::SetDirectory((dir / "data").string());
  PlayerPrefs::SetInt("GameLevel", level);
  PlayerPrefs::Close();
  std::ofstream(dir / "run.input") << input;
  auto [code, out] = RunTavlo("--headless --report --level " + std::to_string(level) + " " + options + " --frames " +
                              std::to_string(frames) + " --input " + (dir / "run.input").string() + " --data-dir " +
                              (dir / "data").string());
  std::filesystem::remove_all(dir);
  EXPECT_EQ(code, 0);
  return Json::parse(out, nullptr, false);
}

// An input file's text, comments included, and its last frame.
std::string ReadInput(const std::filesystem::path& file, int* last) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  *last = LastFrame(file);
  return s.str();
}

class BossLevel : public ::testing::TestWithParam<int> {
 protected:
  Json Play(const std::string& input, int frames) {
    return PlayAs(GetParam(), "level-" + std::to_string(GetParam()), input, frames);
  }
  // The committed input (level 70 has a second one, "-fireballs"), and its last frame.
  static std::string Input(int level, int* last, const std::string& way = "") {
    return ReadInput(LevelInput(level, way), last);
  }
  void ExpectTheInputBeatsTheBossWithBothMissionsDone(const std::string& way);
};

void BossLevel::ExpectTheInputBeatsTheBossWithBothMissionsDone(const std::string& way) {
  const int level = GetParam();
  int last = 0;
  const std::string input = Input(level, &last, way);
  ASSERT_GT(last, 0) << LevelInput(level, way);
  // The dialog opens 2 s after the death (4 s after the older boss's last hit); the panel may follow an
  // advert half a second later.
  Json r = Play(input, last + 420);
  ASSERT_TRUE(r.is_object());
  const Json& boss = r["boss"];
  ASSERT_TRUE(boss.is_object());
  EXPECT_TRUE(boss["dead"].get<bool>());
  EXPECT_EQ(boss["hitsLeft"], 0);
  EXPECT_EQ(boss["healthBar"], 0);
  EXPECT_EQ(r["result"]["panel"], "complete");
  EXPECT_EQ(r["play"]["totalM1"], 0) << "the first mission is done";
  EXPECT_EQ(r["play"]["totalM2"], 0) << "the second mission is done";
  // Level 70 is the last: the highest open level stays there.
  EXPECT_EQ(r["prefs"]["GameLevel"], level == 70 ? 70 : level + 1) << "the next level is open";
  EXPECT_EQ(r["prefs"][std::to_string(level)], 3) << "three stars stored";
  EXPECT_EQ(r["result"]["stars"], 3);
  EXPECT_NE(r["hero"]["playerState"], "DIE");
}

TEST_P(BossLevel, TheCommittedInputBeatsTheBossWithBothMissionsDone) {
  ExpectTheInputBeatsTheBossWithBothMissionsDone("");
}

// The same way into the arena, then straight on at the boss: it (or what it throws) meets the small hero.
TEST_P(BossLevel, ASmallHeroTouchedByTheBossGetsTheReviveOffer) {
  const int level = GetParam();
  if (level == 60) GTEST_SKIP() << "the bee swoops above a hero who stands on the floor";
  int last = 0;
  std::string input = Input(level, &last);
  // Up to the arena: the lines before the "# fight" comment; then the run goes on from its first frame.
  const size_t fight = input.find("\n# fight");
  ASSERT_NE(fight, std::string::npos) << "the input marks where the fight begins with a '# fight' line";
  const size_t next = input.find('\n', fight + 1);
  ASSERT_NE(next, std::string::npos);
  const int from = std::stoi(input.substr(next + 1));
  input.resize(fight + 1);
  input += std::to_string(from) + " key Right down\n";
  Json r = Play(input, last + 300);
  ASSERT_TRUE(r.is_object());
  EXPECT_EQ(r["hero"]["playerState"], "DIE");
  ASSERT_FALSE(r["result"]["opened"].empty());
  EXPECT_EQ(r["result"]["opened"][0], "revive") << "the offer, which then runs out";
  EXPECT_FALSE(r["boss"]["dead"].get<bool>());
  EXPECT_EQ(r["prefs"]["GameLevel"], level) << "nothing opened";
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossLevel, ::testing::Values(10, 20, 30, 40, 50, 60, 70),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// The giant snail dies to five kicked snails (the level's input) or to fifteen fireballs: the second
// input takes the fire flower on the way and shoots it down.
class BossLevelByFireballs : public BossLevel {};

TEST_P(BossLevelByFireballs, TheFireFlowerAndItsBallsBeatTheBossWithBothMissionsDone) {
  ExpectTheInputBeatsTheBossWithBothMissionsDone("-fireballs");
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossLevelByFireballs, ::testing::Values(70),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// The fire boss's arena (no level has it): the fight starts at the trigger, the boss dives and fires,
// and a small hero who walks up to the arena's step and waits there is shot down.
TEST(FireBossArena, TheBossFightsAndAWaitingSmallHeroIsShotDown) {
  Json r = PlayAs(20, "fire-arena", "10 tap btnStartMission\n12 key Right down\n300 key Right up\n", 900,
                  "--map " + Arena("FireBossArena.tmj").string());
  ASSERT_TRUE(r.is_object());
  EXPECT_EQ(r["boss"]["kind"], "boss_fire");
  EXPECT_TRUE(r["boss"]["fightStarted"].get<bool>());
  EXPECT_EQ(r["boss"]["hitsLeft"], 4);
  EXPECT_EQ(r["hero"]["playerState"], "DIE");
  EXPECT_EQ(r["result"]["panel"], "revive");
}

// The older boss's kinds that no level has, each in its arena (tests/enemies/arenas/OlderBoss*Arena.tmj)
// played with --map as level 60: three stomps beat it, and the level ends as a boss level does.
struct OlderArena {
  const char* arena;
  const char* kind;
  const char* input;
};

void PrintTo(const OlderArena& a, std::ostream* os) { *os << a.arena; }

class OlderBossArena : public ::testing::TestWithParam<OlderArena> {};

// Over the step, and a jump that lands on the boss: the hero stands on it and every blink's end is the
// next stomp.
constexpr const char* kStandOnIt =
    "10 tap btnStartMission\n12 key Right down\n130 key Space down\n145 key Space up\n240 key Space down\n"
    "260 key Space up\n320 key Right up\n";

TEST_P(OlderBossArena, ThreeStompsBeatItAndTheLevelEnds) {
  const OlderArena& a = GetParam();
  Json r = PlayAs(60, std::string("older-arena-") + a.kind, a.input, 1200, "--map " + Arena(a.arena).string());
  ASSERT_TRUE(r.is_object());
  EXPECT_EQ(r["boss"]["kind"], a.kind);
  EXPECT_TRUE(r["boss"]["dead"].get<bool>());
  EXPECT_EQ(r["boss"]["hitsLeft"], 0);
  EXPECT_EQ(r["result"]["opened"], Json::array({"complete"})) << "never hurt to death";
  EXPECT_EQ(r["result"]["score"], 3 * 100 + 8000) << "100 a hit and 8000 for the death";
  EXPECT_EQ(r["prefs"]["GameLevel"], 61) << "the next level is open";
  EXPECT_EQ(r["prefs"]["60"], 1) << "one star stored: the arena holds nothing for the missions";
  EXPECT_NE(r["hero"]["playerState"], "DIE");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, OlderBossArena,
    ::testing::Values(OlderArena{"OlderBossSnowmanArena.tmj", "boss0", kStandOnIt},
                      // The spider walks between the step and the wall: a stomp as it turns at the wall, a
                      // second when the blink ends, then it climbs the step and is stomped from behind.
                      OlderArena{"OlderBossSpiderArena.tmj", "boss1",
                                 "10 tap btnStartMission\n12 key Right down\n130 key Space down\n145 key Space up\n"
                                 "220 key Space down\n240 key Space up\n270 key Right up\n292 key Right down\n"
                                 "310 key Right up\n560 key Left down\n640 key Space down\n660 key Space up\n"
                                 "695 key Left up\n"},
                      OlderArena{"OlderBossGuardArena.tmj", "boss2", kStandOnIt}),
    [](const auto& info) { return std::string(info.param.kind); });

// The same arena played by its committed input (tests/enemies/arenas/FireBossArena.input): the fire
// flower from the arena's blocks, then the hero's own fireballs, thrown from jumps while the boss flies
// low, take its four hits; no stomp. The panel follows, the next level opens, the stars are stored.
TEST(FireBossArena, FireballsThrownByTheHeroBeatTheBoss) {
  int last = 0;
  const std::string input = ReadInput(Arena("FireBossArena.input"), &last);
  ASSERT_GT(last, 0);
  Json r = PlayAs(20, "fire-win", input, last + 300, "--map " + Arena("FireBossArena.tmj").string());
  ASSERT_TRUE(r.is_object());
  EXPECT_EQ(r["boss"]["kind"], "boss_fire");
  EXPECT_TRUE(r["boss"]["dead"].get<bool>());
  EXPECT_EQ(r["boss"]["hitsLeft"], 0);
  EXPECT_EQ(r["hero"]["size"], "fire") << "never hurt: his fireballs did it";
  EXPECT_EQ(r["enemies"]["stomps"], 0);
  EXPECT_EQ(r["result"]["panel"], "complete");
  EXPECT_EQ(r["prefs"]["GameLevel"], 21) << "the next level is open";
  EXPECT_EQ(r["prefs"]["20"], 1) << "one star stored: level 20's missions are not in the arena";
}

}  // namespace
}  // namespace tavlo::test
