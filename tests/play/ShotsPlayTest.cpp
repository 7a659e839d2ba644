// The hero's fireballs and the enemies' shots in the real game, headless with scripted keys on the
// arenas of tests/enemies/arenas (written by shots.py).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TavloRun.h"
#include "engine/core/Json.h"

namespace tavlo::test {
namespace {

class ShotsPlay : public ::testing::Test {
 protected:
  std::filesystem::path dir;
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("tavlo-shots-play-" + std::to_string(::getpid()) + "-" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  Json Play(const std::string& arena, const std::string& keys, int frames, const std::string& more = "") {
    std::filesystem::remove_all(dir / "data");
    const auto input = dir / "keys.input";
    std::ofstream(input) << keys;
    auto [code, out] =
        RunTavlo("--headless --report --map " + Arena(arena) + " " + more + " --frames " + std::to_string(frames) +
                 " --input " + input.string() + " --data-dir " + (dir / "data").string());
    EXPECT_EQ(code, 0);
    return Json::parse(out, nullptr, false);
  }
  static std::string Arena(const std::string& name) {
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "enemies" / "arenas" / (name + ".tmj"))
        .string();
  }
  // X pressed for a frame every `every` frames from `from` to `to`.
  static std::string Throws(int from, int to, int every) {
    std::string s;
    for (int f = from; f <= to; f += every)
      s += std::to_string(f) + " key X down\n" + std::to_string(f + 1) + " key X up\n";
    return s;
  }
};

// The fire item lies where he starts; the three worms walking at him are burnt one by one.
TEST_F(ShotsPlay, AFireHeroBurnsTheWalkersComingAtHim) {
  Json r = Play("FireArena", "10 tap btnStartMission\n" + Throws(60, 300, 40), 560);
  ASSERT_TRUE(r.is_object());
  EXPECT_EQ(r["hero"]["size"], "fire");
  const Json& e = r["enemies"];
  EXPECT_EQ(e["killed"], Json({{"worm", 3}}));
  EXPECT_EQ(e["byCause"]["fireball"], 3);
  EXPECT_EQ(e["score"], 300);
  EXPECT_EQ(e["heroHurt"], 0);
  EXPECT_EQ(e["fireballs"], 0) << "every ball has ended";
}

// The hero runs at the snail and lands on it: withdrawn, and kicked away in the same step; he follows
// the sliding shell, which clears the three worms in its way.
TEST_F(ShotsPlay, AKickedSnailClearsARowOfWalkers) {
  Json r = Play("SnailArena",
                "10 tap btnStartMission\n12 key Right down\n40 key Space down\n60 key Space up\n"
                "113 key Right up\n125 key Right down\n",
                400);
  ASSERT_TRUE(r.is_object());
  const Json& e = r["enemies"];
  EXPECT_EQ(e["killed"], Json({{"worm", 3}}));
  EXPECT_EQ(e["byCause"]["shell"], 3);
  EXPECT_EQ(e["score"], 300);
  EXPECT_EQ(e["heroHurt"], 0);
  EXPECT_NE(r["hero"]["playerState"], "DIE");
}

// The hero stands near the hole: a copy every 5 s, never more than six alive, whatever comes of him.
TEST_F(ShotsPlay, TheHoleNeverHasMoreThanSixCopiesAlive) {
  for (int frames : {400, 700, 2400}) {
    SCOPED_TRACE(frames);
    Json r = Play("HoleArena", "10 tap btnStartMission\n", frames);
    ASSERT_TRUE(r.is_object());
    const int copies = r["enemies"]["holeCopies"].get<int>();
    EXPECT_GE(copies, frames > 600 ? 1 : 0);
    EXPECT_LE(copies, 6);
    EXPECT_EQ(r["errors"], 0);
  }
}

// A turret 6 away fires its pool at the standing hero; a bomb thrower 9 away notices him once he
// has walked within 6, follows him and bombs him.
TEST_F(ShotsPlay, TheTurretAndTheBombThrowerGetTheHero) {
  Json turret = Play("TurretArena", "10 tap btnStartMission\n", 300);
  ASSERT_TRUE(turret.is_object());
  EXPECT_EQ(turret["enemies"]["shots"], 5) << "its pool";
  EXPECT_EQ(turret["enemies"]["heroHurt"], 1);
  EXPECT_EQ(turret["hero"]["playerState"], "DIE");

  Json still = Play("ThrowerArena", "10 tap btnStartMission\n12 key Right down\n60 key Right up\n", 400);
  ASSERT_TRUE(still.is_object());
  EXPECT_EQ(still["enemies"]["heroHurt"], 0) << "not seen from 6.7 away";
  Json seen = Play("ThrowerArena", "10 tap btnStartMission\n12 key Right down\n90 key Right up\n", 400);
  ASSERT_TRUE(seen.is_object());
  EXPECT_EQ(seen["enemies"]["heroHurt"], 1);
  EXPECT_EQ(seen["enemies"]["shots"], 1) << "one bomb, 4 s after he came within 4";
  EXPECT_EQ(seen["hero"]["playerState"], "DIE");
}

// Ten minutes in front of a hole and under a cannon, throwing all the time: the fire hero burns
// the copies that walk at him, the cannon's balls pass over his head, and nothing piles up. The
// level's timer ends the play after three minutes; the hole and the cannon go on to the end.
TEST_F(ShotsPlay, TenMinutesOfHoleCannonAndFireballsLeaveNothingBehind) {
  std::string keys = "10 tap btnStartMission\n" + Throws(60, 36000, 24);
  Json early = Play("LongRunArena", keys, 2 * 3600);
  Json late = Play("LongRunArena", keys, 10 * 3600);
  ASSERT_TRUE(early.is_object());
  ASSERT_TRUE(late.is_object());
  const Json& e = early["enemies"];
  EXPECT_EQ(early["hero"]["size"], "fire");
  EXPECT_EQ(e["heroHurt"], 0);
  EXPECT_GE(e["byCause"]["fireball"].get<int>(), 10);
  for (const Json* r : {&early, &late}) {
    const Json& en = (*r)["enemies"];
    EXPECT_LE(en["holeCopies"].get<int>(), 6);
    EXPECT_LE(en["fireballs"].get<int>(), 4);
    EXPECT_LE(en["shots"].get<int>(), 3);
  }
  EXPECT_LE(late["enemies"]["sceneObjects"].get<int>(), e["sceneObjects"].get<int>() + 20) << "bounded";
  EXPECT_EQ(late["errors"], 0);
}

}  // namespace
}  // namespace tavlo::test
