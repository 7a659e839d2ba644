// Whole-level runs of the shipped levels, headless at the fixed frame step.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "TavloRun.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "core/GameTestUtil.h"
#include "core/LevelMap.h"
#include "core/LoadAssetBundle.h"
#include "core/MainPlayScene.h"
#include "core/MapObject.h"
#include "engine/core/Input.h"
#include "engine/core/Json.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Text.h"
#include "screens/MapScroll.h"

namespace tavlo::test {
namespace {

// What a level's map file holds, counted from the file itself.
struct MapCounts {
  int enemies = 0, bonus = 0, hidden = 0, bricks = 0, coins = 0, revives = 0, checkpoints = 0, diamonds = 0;
  std::map<std::string, int> enemyKinds;
};

// Checks with EXPECT, since gtest's ASSERT needs a void function: an absent file marks the test
// failed and the count goes on with an empty text.
MapCounts CountMap(int level) {
  MapCounts c;
  auto text = Resources::LoadText(LevelMap::MapFile(level));
  EXPECT_TRUE(text.has_value());
  LevelMapData map;
  std::string error;
  EXPECT_TRUE(LevelMap::Parse(text.value_or(""), LevelMap::MapFile(level), map, error)) << error;
  for (auto& layer : map.objectLayers)
    for (auto& o : layer.objects) {
      // Everything in this layer is an enemy whatever its type, and the continue keeps it out of
      // the counters below. Its kind is mapObjType, with the object's type as the fallback; these
      // are the names the missions are matched against.
      if (layer.name == "Enemies") {
        ++c.enemies;
        ++c.enemyKinds[o.Text("mapObjType", o.type)];
        continue;
      }
      c.bonus += o.type == "bonus";
      c.hidden += o.type == "hidden";
      c.bricks += o.type == "brick";
      c.coins += o.type == "coin";
      c.revives += o.type == "revive";
      c.checkpoints += o.type == "CheckPoint";
      // A diamond is told by its template's name or by mapObjHealth, and the || counts an object
      // with both marks once. A bonus block that holds one adds to bonus and to diamonds.
      c.diamonds += o.Text("template").find("diamond") != std::string::npos || o.Text("mapObjHealth") == "diamond";
    }
  return c;
}

// Serves TEST_P, which takes the level from GetParam, and plain TEST_F cases, which must not call
// GetParam, because no value is set for them.
class ShippedLevel : public GameTest, public ::testing::WithParamInterface<int> {
 protected:
  GameObject* level = nullptr;
  // Children() and Count() read level, so they need a successful Open() first; a failed ASSERT in
  // here ends only this function, not the calling test.
  void Open(int n) {
    MainPlayScene::ChooseLevel(n);
    ASSERT_TRUE(SceneManager::LoadScene("mainPlay"));
    SceneManager::ProcessPending();
    Frames(3);
    auto* holder = GameObject::FindObjectOfType<LoadAssetBundle>();
    ASSERT_NE(holder, nullptr);
    ASSERT_TRUE(holder->check) << "level " << n << " was placed";
    level = holder->placedLevel().get();
  }
  // An absent group counts as 0, the same as a map that holds no such object, so the two can be
  // compared directly.
  int Children(const char* name) {
    Transform* t = level->transform().Find(name);
    return t ? t->childCount() : 0;
  }
  int Count(const std::string& name) {
    int n = 0;
    for (Transform* ch : level->transform().children()) n += ch->gameObject()->name == name;
    return n;
  }
};

// Two counts are set against each other: one taken from the map file, one from the objects the
// play screen placed. An object lost or doubled while placing makes them differ.
TEST_P(ShippedLevel, LoadsEveryObjectOfItsMapAndItsMissionsCanBeDone) {
  const int n = GetParam();
  const MapCounts c = CountMap(n);
  Open(n);
  auto gc = GameController::Instance;
  ASSERT_TRUE(gc);
  EXPECT_EQ(gc->curLevel, n);
  EXPECT_EQ(gc->gameState, GameController::GAME_STATE::PAUSE) << "a fresh start waits for the mission popup";
  EXPECT_TRUE(gc->panelPopupMission->activeSelf());
  EXPECT_EQ(GameData::typeMap, 6) << "spring map";

  // Everything the map holds is in the placed level.
  EXPECT_EQ(Children(LevelMap::kEnemyHolder), c.enemies);
  EXPECT_EQ(Children(LevelMap::kBonusGroup), c.bonus);
  EXPECT_EQ(Children(LevelMap::kHiddenGroup), c.hidden);
  EXPECT_EQ(Children(LevelMap::kBrickGroup), c.bricks);
  EXPECT_EQ(Count("coin"), c.coins);
  EXPECT_EQ(Children(LevelMap::kReviveHolder), c.revives);
  EXPECT_EQ(Count("CheckPoint"), c.checkpoints);
  // A playable spring level: blocks of each kind, enemies, coins, a checkpoint, revive markers,
  // the start, the pole, the finish marker and the castle that ends it.
  EXPECT_GE(c.enemies, 3);
  EXPECT_GE(c.bonus, 1);
  EXPECT_GE(c.hidden, 1);
  EXPECT_GE(c.bricks, 1);
  EXPECT_GE(c.coins, 10);
  EXPECT_EQ(c.checkpoints, 1);
  EXPECT_GE(c.revives, 3);
  EXPECT_EQ(Count("FinishPole"), 1);
  EXPECT_NE(GameObject::FindWithTag("finish"), nullptr);
  EXPECT_NE(GameObject::Find("castle_finish"), nullptr) << "the castle's trigger ends the level";
  EXPECT_NE(GameObject::FindWithTag("posGroundFinish"), nullptr);
  Vector3 start;
  EXPECT_TRUE(LevelMap::StartPosition(level, start));

  // The ground is a handful of merged boxes, not one per tile.
  Transform* ground = level->transform().Find("Map");
  ASSERT_NE(ground, nullptr);
  size_t boxes = ground->gameObject()->GetComponents<BoxCollider2D>().size();
  EXPECT_GT(boxes, 3u);
  EXPECT_LT(boxes, 40u);

  // Each mission names things the level holds enough of.
  const EnemyJSon& m = GameData::dicEnemy[n];
  for (auto [name, quantity] : {std::pair{m.nameM1, m.quantityM1}, {m.nameM2, m.quantityM2}}) {
    // A quantity of 0 would let the check below pass with nothing on the map.
    ASSERT_GT(quantity, 0);
    // A coin mission may draw on loose coins and on each bonus, hidden and brick block, taken as
    // one coin apiece: 10 coins, 2 bonus, 1 hidden and 2 bricks would allow 15. An enemy name is
    // looked up with count before at, which throws for an absent key; an unknown name gives 0 and
    // fails.
    int available = name == "coin" ? c.coins + c.bonus + c.hidden + c.bricks
                    : name == "diamond" ? c.diamonds
                                        : c.enemyKinds.count(name) ? c.enemyKinds.at(name) : 0;
    EXPECT_GE(available, quantity) << "level " << n << " mission " << name;
  }
}

// The name function gives each case a readable ending, so level 2 runs under a name closing in
// /Level2.
INSTANTIATE_TEST_SUITE_P(Spring, ShippedLevel, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

TEST_F(ShippedLevel, ClosingThePopupStartsTheClockAndTheHeroStandsOnTheGround) {
  Open(1);
  auto gc = GameController::Instance;
  ASSERT_TRUE(gc);
  Input::SetScript({ScriptEvent{Time::frameCount + 2, ScriptEvent::Kind::Tap, KeyCode::None, false,
                                "btnStartMission", Vector2{}, 1}});
  Frames(5);
  EXPECT_EQ(gc->gameState, GameController::GAME_STATE::RUNNING);
  EXPECT_EQ(Time::timeScale, 1.f);
  Frames(120);
  // The clock starts at 360 and must have moved, but 120 frames take less than 10 off it.
  EXPECT_LT(gc->realTime, 360);
  EXPECT_GT(gc->realTime, 350);
  ASSERT_TRUE(gc->gPlayer) << "the hero is on the play screen";
  // Dropped from the start marker, he rests on the merged ground (its top is at y = 2).
  EXPECT_GT(gc->gPlayer->position().y, 2.f);
  EXPECT_LT(gc->gPlayer->position().y, 3.5f);
}

TEST_F(ShippedLevel, AMissingLevelGoesBackToTheMapWithANotice) {
  // Level 42 read from a file that is not there.
  MainPlayScene::ChooseLevel(42);
  LevelMap::SetMapOverride(42, (std::filesystem::temp_directory_path() / "tavlo-no-such-level.tmj").string());
  LoadAssetBundle::levelNotice.clear();
  SceneManager::LoadScene("mainPlay");
  SceneManager::ProcessPending();
  Frames(10);
  // Done before the checks: a failed ASSERT returns at once, and level 42 would go on pointing at
  // the absent file for later tests in this process.
  LevelMap::SetMapOverride(42, "");
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "mapMenu");
  // The map shows the notice, once; its button closes it.
  auto* map = GameObject::FindObjectOfType<MapScroll>();
  ASSERT_NE(map, nullptr);
  ASSERT_TRUE(map->panelLevelNotice && map->panelLevelNotice->activeInHierarchy());
  EXPECT_EQ(map->txtLevelNotice->text, "Level 42 could not be loaded");
  map->CloseLevelNotice();
  EXPECT_FALSE(map->panelLevelNotice->activeInHierarchy());
  SceneManager::LoadScene("mapMenu");
  SceneManager::ProcessPending();
  Frames(3);
  // Looked up again, because the reload made a new MapScroll and the old pointer belongs to the
  // scene that is gone.
  map = GameObject::FindObjectOfType<MapScroll>();
  ASSERT_NE(map, nullptr);
  EXPECT_FALSE(map->panelLevelNotice->activeInHierarchy()) << "shown once";
}

TEST(LevelNotice, TheRunnerReportsTheNoticeOnTheMap) {
  auto dir = std::filesystem::temp_directory_path() / ("tavlo-notice-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string missing = " --map " + (dir / "no-such-level.tmj").string();
  auto [code, out] = RunTavlo("--headless --level 4 --frames 60 --report --data-dir " + dir.string() + missing);
  ASSERT_EQ(code, 0);
  // With exceptions switched off (the false), text that is not JSON gives a discarded value, which
  // the next line reports together with the output.
  Json r = Json::parse(out, nullptr, false);
  ASSERT_FALSE(r.is_discarded()) << out;
  EXPECT_EQ(r["scene"], "mapMenu");
  EXPECT_EQ(r["menus"]["levelNotice"], "Level 4 could not be loaded");
  // Its button closes it.
  std::ofstream((dir / "close.input").string()) << "50 tap CloseLevelNotice\n";
  // The level is missing in this run too, so the notice opens again; the tap at frame 50 leaves
  // some frames before the report.
  auto [code2, out2] = RunTavlo("--headless --level 4 --frames 60 --report --data-dir " + dir.string() + missing +
                                " --input " + (dir / "close.input").string());
  ASSERT_EQ(code2, 0);
  Json r2 = Json::parse(out2, nullptr, false);
  ASSERT_FALSE(r2.is_discarded()) << out2;
  EXPECT_EQ(r2["scene"], "mapMenu");
  EXPECT_TRUE(r2["menus"]["levelNotice"].is_null());
  std::filesystem::remove_all(dir);
}

// ---- the runner ----

TEST(LevelOption, StartsThePlayScreenAsIfChosenOnTheMap) {
  auto dir = std::filesystem::temp_directory_path() / ("tavlo-level-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto [code, out] = RunTavlo("--headless --level 2 --frames 60 --report --data-dir " + dir.string());
  ASSERT_EQ(code, 0);
  Json r = Json::parse(out, nullptr, false);
  ASSERT_FALSE(r.is_discarded()) << out;
  EXPECT_EQ(r["scene"], "mainPlay");
  const Json& play = r["play"];
  EXPECT_EQ(play["curLevel"], 2);
  EXPECT_EQ(play["gameState"], "PAUSE");
  // Still the full 360 after 60 frames: nothing closed the mission popup, so the game is paused
  // and the clock stands.
  EXPECT_EQ(play["realTime"], 360);
  EXPECT_EQ(play["totalM1"], 15);
  EXPECT_EQ(play["totalM2"], 2);
  EXPECT_EQ(play["typeMap"], 6);
  EXPECT_EQ(play["typeUnderMap"], 8);
  const MapCounts c = CountMap(2);
  EXPECT_EQ(play["blocks"]["bonus"], c.bonus);
  EXPECT_EQ(play["blocks"]["hidden"], c.hidden);
  EXPECT_EQ(play["blocks"]["brick"], c.bricks);
  EXPECT_TRUE(play["placeholders"].is_object());
  // 0 and 71 lie just outside the levels 1 to 70, and "two" is not a number; each must end with
  // exit code 2.
  for (const char* bad : {"0", "71", "two"})
    EXPECT_EQ(RunTavlo(std::string("--headless --level ") + bad).first, 2) << bad;
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tavlo::test
