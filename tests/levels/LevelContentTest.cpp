// What every shipped level's map file holds, read from the file: its map kind's art only, enough of
// what its two missions ask for, the secret area of its kind with an entrance the hero can reach,
// and a revive point behind every gap.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "LevelTable.h"
#include "core/GameData.h"
#include "core/GameUtils.h"
#include "core/LevelMap.h"
#include "engine/core/Json.h"

namespace tavlo::test {
namespace {

// Limits how far the entrance pipe's top may stand above the ground beside it, in world units of
// one tile each.
constexpr float kJumpHeight = 5;  // a held jump clears about five tiles

// The pointer o refers into the fixture's map, so a Marker, copied or not, is valid only while
// that map is alive and unchanged.
struct Marker {
  std::string cls;
  Vector3 at;
  const LevelMapData::Object* o;
};

// The parameter is the level number. SetUp parses that level's file afresh for each test, flattens
// its objects into `all` and its ground into `solid`, then calls CheckMap. The tests read
// GameData::typeMap and typeUnderMap after that call, so it has to come first.
class LevelContent : public ::testing::TestWithParam<int> {
 protected:
  LevelMapData map;
  std::vector<Marker> all;  // every object of every object layer, with its layer's name in front
  std::vector<int> solid;   // Map and Platform cells, row 0 at the top

  void SetUp() override {
    const int n = GetParam();
    const auto file = SourceRoot() / "assets" / "levels" / (LevelName(n) + ".tmj");
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a half-read map.
    ASSERT_TRUE(LevelMap::Parse(text.str(), file.string(), map, error)) << error;
    solid.assign(static_cast<size_t>(map.width * map.height), 0);
    // The two layers are merged: a cell is solid when either has a nonzero tile id there. The size
    // check keeps an oversized layer from writing past the grid.
    for (auto& l : map.tileLayers)
      if (l.name == "Map" || l.name == "Platform")
        for (size_t i = 0; i < l.gids.size() && i < solid.size(); ++i) solid[i] |= l.gids[i] != 0;
    // Only objects of the Enemies layer get a prefix: "enemy:" and their mapObjType, or their type
    // when that is not set. The others keep their plain type.
    for (auto& l : map.objectLayers)
      for (auto& o : l.objects)
        all.push_back(
            {l.name == "Enemies" ? "enemy:" + o.Text("mapObjType", o.type) : o.type, map.WorldPosition(o), &o});
    GameUtils::CheckMap(n);
  }
  bool Solid(int x, int y) const {
    if (x < 0 || x >= map.width || y < 0 || y >= map.height) return false;
    // World y grows upwards but rows are stored from the top. In a map 15 cells high, y 0 is row
    // 14. Cells outside the map count as empty.
    return solid[static_cast<size_t>((map.height - 1 - y) * map.width + x)] != 0;
  }
  // The top of the highest solid cell at or below `from` in column x (0 when none).
  float Surface(float x, int from = 14) const {
    // With cells 0 and 1 solid the result is 2, the top edge of cell 1. A real surface is at least
    // 1, so 0 can only mean none, which is also the answer for a negative `from`.
    for (int y = from; y >= 0; --y)
      if (Solid(static_cast<int>(x), y)) return static_cast<float>(y + 1);
    return 0;
  }
  std::vector<Marker> Of(const std::string& cls) const {
    std::vector<Marker> out;
    for (auto& m : all)
      if (m.cls == cls) out.push_back(m);
    return out;
  }
  // Gives the first match in file order, or null. The pointer leads into `all`, so `all` must not
  // grow while it is in use.
  const Marker* Find(const std::string& cls) const {
    for (auto& m : all)
      if (m.cls == cls) return &m;
    return nullptr;
  }
  static bool Boss(int n) { return GameUtils::CheckContentArray(GameUtils::bossMap, n); }
};

TEST_P(LevelContent, UsesOnlyItsMapKindsArt) {
  const int n = GetParam();
  static const std::map<int, std::string> kinds = {{5, "winter"}, {6, "spring"}, {9, "dungeon"}, {10, "desert"}};
  if (Boss(n)) GTEST_SKIP() << "a boss arena has its own look";
  // Stops an unlisted map kind here, before kinds.at would throw on it.
  ASSERT_TRUE(kinds.count(GameData::typeMap)) << "map kind " << GameData::typeMap;
  const std::string kind = kinds.at(GameData::typeMap);
  // Only the two ground sprites depend on the kind: kind 5 allows ground_winter_top and
  // ground_winter_fill. The other four are shared by all kinds.
  const std::set<std::string> allowed = {"ground_" + kind + "_top",
                                         "ground_" + kind + "_fill",
                                         "block_stone",
                                         "underground_brick",
                                         "sky_cloud_top",
                                         "sky_cloud"};
  // Collecting the ids in a set first reports a wrong sprite once per tile id, not once per cell.
  std::set<int> used;
  for (auto& l : map.tileLayers)
    for (int g : l.gids)
      if (g) used.insert(g);
  for (int g : used) {
    const std::string sprite = map.tileSprites.count(g) ? map.tileSprites.at(g) : "";
    EXPECT_TRUE(allowed.count(sprite)) << LevelName(n) << " (" << kind << ") draws " << sprite;
  }
}

TEST_P(LevelContent, HoldsMoreThanItsMissionsAsk) {
  const int n = GetParam();
  // The mission table as the game ships it.
  std::ifstream in(SourceRoot() / "assets" / "Mission.json");
  // With exceptions turned off, malformed JSON gives a discarded value, which the is_array check
  // turns into a plain failure.
  Json table = Json::parse(in, nullptr, false);
  ASSERT_TRUE(table.is_array());
  std::map<std::string, int> wanted;
  // A matching entry is an object holding the level, then two pairs of name and quantity. Two
  // missions with the same name would share one key and fail the size check below.
  for (auto& e : table)
    if (e.is_array() && e.size() == 3 && e[0].value("level", 0) == n)
      for (int i = 1; i < 3; ++i) wanted[e[i][0].get<std::string>()] = e[i][1].get<int>();
  ASSERT_EQ(wanted.size(), 2u) << LevelName(n) << " has two missions";

  int coins = 0, diamonds = 0;
  std::map<std::string, int> enemies;
  for (auto& m : all) {
    const std::string tmpl = m.o->Text("template"), content = m.o->Text("mapObjHealth");
    // Six is the length of "enemy:", which leaves the bare name that the mission table uses.
    if (m.cls.rfind("enemy:", 0) == 0) ++enemies[m.cls.substr(6)];
    coins += m.cls == "coin";
    // A bonus or hidden block without a template counts as a coin block. A brick names its content
    // in mapObjHealth instead.
    coins += (m.cls == "bonus" || m.cls == "hidden") && tmpl.empty();
    coins += m.cls == "brick" && content == "coin";
    diamonds += tmpl.find("diamond") != std::string::npos || (m.cls == "brick" && content == "diamond");
  }
  for (auto& [name, quantity] : wanted) {
    if (name == "coin") {
      // A margin: a player may miss a few.
      EXPECT_GE(coins, quantity + 3) << LevelName(n) << " holds " << coins << " coins";
    } else if (name == "diamond") {
      EXPECT_GE(diamonds, quantity) << LevelName(n);
    } else {
      // A name the level does not hold is inserted with count 0, so it fails the comparison
      // instead of throwing.
      EXPECT_GE(enemies[name], quantity) << LevelName(n) << ": mission " << name;
    }
  }
}

TEST_P(LevelContent, HasTheSecretAreaOfItsKindWithAReachableEntrance) {
  const int n = GetParam();
  if (Boss(n)) GTEST_SKIP() << "a boss level has no secret area";
  const Marker* bound = Find("LimitPosXMax");
  const Marker* pole = Find("FinishPole");
  ASSERT_TRUE(bound && pole) << LevelName(n);
  // Both helpers return false for a null marker, so a missing object shows up as a failed check.
  // The level lies between x 0 and the pole, the secret area to the right of LimitPosXMax.
  auto inLevel = [&](const Marker* m) { return m && m->at.x > 0 && m->at.x < pole->at.x; };
  auto beyond = [&](const Marker* m) { return m && m->at.x > bound->at.x; };
  switch (GameData::typeUnderMap) {
    case 8:
    case 3:
    case 2: {
      const Marker *enter = Find("PipeEnter"), *spawn = Find("PipeSpawn");
      ASSERT_TRUE(inLevel(enter)) << LevelName(n) << ": the entrance pipe in the level";
      ASSERT_TRUE(inLevel(spawn)) << LevelName(n) << ": the spawn pipe in the level";
      EXPECT_GT(spawn->at.x, enter->at.x) << LevelName(n) << ": the way back comes out further on";
      EXPECT_TRUE(beyond(Find("HiddenFall"))) << LevelName(n);
      EXPECT_TRUE(beyond(Find("PipeExit"))) << LevelName(n) << ": the area's own way back";
      // Both pipes stand on solid cells; the entrance is low enough to jump onto from the ground
      // beside it.
      for (const Marker* pipe : {enter, spawn}) {
        // A pipe's position is one unit above its base. For a pipe at y 3 the search starts at
        // cell 2; with cell 1 the highest solid one it gives 2, which is 3 - 1.
        const float base = Surface(pipe->at.x, static_cast<int>(pipe->at.y) - 1);
        EXPECT_NEAR(base, pipe->at.y - 1, 0.01f) << LevelName(n) << ": a pipe on the ground at " << pipe->at.x;
      }
      float beside = 0;
      // The higher ground of the two sides counts, so one usable side is enough. A pipe at y 3 has
      // its top at 4; from ground at 2 that is a jump of 2.
      for (float dx : {-2.f, 2.f}) beside = std::max(beside, Surface(enter->at.x + dx, static_cast<int>(enter->at.y)));
      EXPECT_GT(beside, 0) << LevelName(n) << ": ground beside the entrance pipe";
      EXPECT_LE(enter->at.y + 1 - beside, kJumpHeight) << LevelName(n);
      break;
    }
    case 4: {
      const Marker* block = nullptr;
      for (auto& m : all)
        if (m.cls == "bonus" && m.o->Text("template").find("bonus_balloon") != std::string::npos) block = &m;
      ASSERT_NE(block, nullptr) << LevelName(n) << ": a balloon block";
      const Marker* balloon = Find("Balloon");
      ASSERT_NE(balloon, nullptr) << LevelName(n);
      EXPECT_NEAR(balloon->at.x, block->at.x, 0.01f);
      // Bumped from the ground under it.
      const float under = Surface(block->at.x, static_cast<int>(block->at.y) - 1);
      EXPECT_GT(under, 0) << LevelName(n) << ": ground under the balloon block";
      // Half a unit below the block's position is its underside. A block at y 5.5 over ground at 2
      // leaves 5 - 2 = 3 to reach.
      EXPECT_LE(block->at.y - 0.5f - under, 4.5f) << LevelName(n);
      EXPECT_TRUE(inLevel(Find("HiddenSpawn"))) << LevelName(n);
      EXPECT_TRUE(beyond(Find("HiddenFall"))) << LevelName(n);
      EXPECT_TRUE(beyond(Find("PipeSky"))) << LevelName(n) << ": the sky area's own way back";
      break;
    }
    // This kind must have neither an entrance pipe nor a balloon.
    case 11:
      EXPECT_EQ(Find("PipeEnter"), nullptr);
      EXPECT_EQ(Find("Balloon"), nullptr);
      break;
    default:
      FAIL() << LevelName(n) << ": secret-area kind " << GameData::typeUnderMap;
  }
}

TEST_P(LevelContent, HasARevivePointBehindEveryGap) {
  const int n = GetParam();
  if (Boss(n)) GTEST_SKIP() << "a boss arena";
  const Marker* start = Find("start");
  const Marker* pole = Find("FinishPole");
  ASSERT_TRUE(start && pole);
  EXPECT_EQ(Of("CheckPoint").size(), 1u) << LevelName(n);
  // The start counts as a revive point, so the first gap may rely on it alone.
  std::vector<float> safe = {start->at.x};
  for (auto& m : all)
    if (m.cls == "revive" || m.cls == "CheckPoint") {
      // Markers past the pole skip the ground check but still join the list.
      if (m.at.x < pole->at.x) {
        EXPECT_GT(Surface(m.at.x, static_cast<int>(m.at.y)), 0)
            << LevelName(n) << ": a revive point over a gap at " << m.at.x;
      }
      safe.push_back(m.at.x);
    }
  EXPECT_GE(Of("revive").size(), 3u) << LevelName(n);
  int gaps = 0;
  for (int x = static_cast<int>(start->at.x); x < static_cast<int>(pole->at.x); ++x) {
    // A gap starts where cells 0 to 2 are all empty and the column before has ground. With ground
    // up to column 40 and none in 41 to 43, only 41 counts. Platforms above cell 2 do not close a
    // gap.
    if (Surface(static_cast<float>(x), 2) > 0 || Surface(static_cast<float>(x - 1), 2) == 0) continue;
    ++gaps;  // x is the first column of a gap
    bool behind = false;
    // Both ends are exclusive: a gap at 41 needs a point with x over 11 and under 41.
    for (float s : safe) behind = behind || (s < x && s > x - 30);
    EXPECT_TRUE(behind) << LevelName(n) << ": no revive point within 30 before the gap at " << x;
  }
  EXPECT_GE(gaps, 1) << LevelName(n) << " has a gap to jump";
}

// Runs each test once per shipped level. The level name becomes part of the test name, so it must
// be unique and hold only characters gtest accepts.
INSTANTIATE_TEST_SUITE_P(Shipped, LevelContent, ::testing::ValuesIn(ShippedLevels()),
                         [](const auto& info) { return LevelName(info.param); });

}  // namespace
}  // namespace tavlo::test
