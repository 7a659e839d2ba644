/*
 * Checks how LoadTiledEnemy replaces placeholders with copies of enemy templates. A placeholder is
 * a child of the loader whose MapObject holds a type and an optional number. The loader component
 * is added last, and after one frame the copies exist, marked with MapObjectActive, while the
 * placeholders are switched off. Bad entries are logged and skipped without stopping the others.
 * Since a copy is named after the placeholder's type, the tests use Origin to see which template
 * it was made from.
 */
#include <gtest/gtest.h>

#include <map>

#include "GameTestUtil.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "core/LoadTiledEnemy.h"
#include "core/MapObject.h"
#include "core/MapObjectActive.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "screens/UIGameController.h"
#include "core/QuestLevel.h"

namespace tavlo::test {
namespace {

// Remembers which template a copy came from.
class Origin : public ComponentOf<Origin> {
 public:
  // Set on the template root and carried into its copies, which tells boss1 from boss2 although
  // both copies are named skeleton.
  std::string from;
};

class LoadTiledEnemyTest : public GameTest {
 protected:
  GameObject* loader = nullptr;
  Transform* hero = nullptr;

  void SetUp() override {
    GameTest::SetUp();
    for (const char* kind : {"worm", "skeleton", "boss0", "boss1", "boss2", "boss3", "shoot_fire", "chain3"}) {
      std::string k = kind;
      // The name is captured by value because the builder can run after the loop, when k no longer
      // exists.
      Resources::RegisterTemplate("Prefabs/Enemies/" + k, [k](GameObject* root) { root->AddComponent<Origin>()->from = k; });
    }
    GameObject* controller = GameObject::Create("GameController");
    auto* gc = controller->AddComponent<GameController>();
    hero = &GameObject::Create("TavloPlayer")->transform();
    hero->SetPosition({20, 2, 0});
    gc->gPlayer = hero;
    loader = GameObject::Create("LoadTiledEnemy");
  }
  GameObject* Placeholder(const std::string& type, const std::string& health, Vector3 at) {
    GameObject* p = GameObject::Create("ph", loader);
    p->transform().SetPosition(at);
    auto* mo = p->AddComponent<MapObject>();
    mo->mapObjType = type;
    mo->mapObjHealth = health;
    return p;
  }
  // Spawned copies (those with the loader's marker), by name.
  std::multimap<std::string, GameObject*> Spawned() {
    // Names repeat, as with the three skeletons, so a plain map would lose copies.
    std::multimap<std::string, GameObject*> out;
    for (auto& o : Engine::Get().objects())
      if (!o->isTemplate() && !o->isDestroyed() && o->GetComponent<MapObjectActive>()) out.emplace(o->name, o.get());
    return out;
  }
  std::string From(GameObject* g) { return g->GetComponent<Origin>()->from; }
};

// A boss number is reduced modulo 4, so 6 gives boss2 and 5 gives boss1. In C++ -5 % 4 is -1,
// which leads to the refused name boss-1.
TEST_F(LoadTiledEnemyTest, PlaceholdersBecomeNamedCopiesAndMissingOnesAreSkipped) {
  std::vector<GameObject*> phs = {
      Placeholder(" worm ", "", {5, 2.5f, 0}),     // loads "worm", keeps its spaces in the name
      Placeholder("unicorn", "", {6, 2.5f, 0}),    // no such template: skipped
      Placeholder("skeleton", "100", {7, 3, 0}),   // 100 means no number: the plain template
      Placeholder("skeleton", "6", {8, 3, 0}),     // boss2, still named skeleton
      Placeholder("skeleton", "5", {9, 3, 0}),     // boss1
      Placeholder("skeleton", "x", {10, 3, 0}),    // health is not a number: skipped
      Placeholder("nothing", "3", {11, 3, 0}),     // numbered, no template: skipped
      Placeholder("skeleton", "-5", {12, 3, 0}),   // "boss-1" is no template name: skipped
      Placeholder("../etc", "", {13, 3, 0}),       // not a plain name: refused
      Placeholder("worm", "", {14, 2.5f, 0}),
  };
  // Added only now, so that all placeholders are in place when the loader runs.
  loader->AddComponent<LoadTiledEnemy>();
  ::testing::internal::CaptureStderr();
  Frames(1);
  std::string log = ::testing::internal::GetCapturedStderr();
  int skipped = 0;
  for (size_t at = log.find(" skipped: "); at != std::string::npos; at = log.find(" skipped: ", at + 1)) ++skipped;
  EXPECT_EQ(skipped, 5) << log;
  EXPECT_NE(log.find("'boss-1' is not a template name"), std::string::npos) << log;
  auto spawned = Spawned();
  ASSERT_EQ(spawned.size(), 5u);
  ASSERT_EQ(spawned.count(" worm "), 1u);
  GameObject* spaced = spawned.find(" worm ")->second;
  EXPECT_EQ(From(spaced), "worm");
  EXPECT_EQ(spaced->transform().position(), (Vector3{5, 2.5f, 0}));
  ASSERT_EQ(spawned.count("skeleton"), 3u);
  std::multiset<std::string> bosses;
  for (auto [it, end] = spawned.equal_range("skeleton"); it != end; ++it) bosses.insert(From(it->second));
  EXPECT_EQ(bosses, (std::multiset<std::string>{"skeleton", "boss2", "boss1"}));
  EXPECT_EQ(spawned.count("worm"), 1u);
  for (auto& [name, g] : spawned) EXPECT_TRUE(g->GetComponent<MapObjectActive>()->isEnemy) << name;
  for (GameObject* p : phs) EXPECT_FALSE(p->activeSelf()) << "every placeholder is switched off";
  // +100 for every template asked for that is not a numbered boss.
  EXPECT_EQ(GameData::totalEnemy, 100 * 6);
  // Counted under the type as written, spaces included, although the template loaded was "worm".
  EXPECT_EQ(LoadTiledEnemy::spawned[" worm "], 1);
}

TEST_F(LoadTiledEnemyTest, ShootFireGoesBehindTheHeroOnlyWhileItRespawns) {
  Placeholder("shoot_fire", "", {40, 4, 0});
  loader->AddComponent<LoadTiledEnemy>();
  // The flag is read during the frame, so it must be set before Frames.
  GameData::shootFireHasRespawn = true;
  Frames(1);
  auto spawned = Spawned();
  ASSERT_EQ(spawned.count("shoot_fire"), 1u);
  // Only x follows the hero: 20 - 6.5 = 13.5. The height stays the placeholder's 4, not the hero's
  // 2.
  EXPECT_EQ(spawned.find("shoot_fire")->second->transform().position(), (Vector3{20 - 6.5f, 4, 0}));

  Engine::Get().Reset();
  GameData::shootFireHasRespawn = false;
  // Called by hand after the reset to build a new hero, loader and set of templates for the second
  // half.
  SetUp();
  Placeholder("shoot_fire", "", {40, 4, 0});
  loader->AddComponent<LoadTiledEnemy>();
  Frames(1);
  spawned = Spawned();
  ASSERT_EQ(spawned.count("shoot_fire"), 1u);
  EXPECT_EQ(spawned.find("shoot_fire")->second->transform().position(), (Vector3{40, 4, 0}));
}

TEST(LoadTiledEnemyNames, BossNumbersKeepTheSignOfTheirRemainder) {
  Engine::Get().Reset();
  GameObject* g = GameObject::Create("loader");
  auto* l = g->AddComponent<LoadTiledEnemy>();
  // Numbers 4 to 7 cover all four remainders: 4 % 4 = 0 gives boss0, 7 % 4 = 3 gives boss3.
  for (auto [id, name] : {std::pair{4, "boss0"}, {5, "boss1"}, {6, "boss2"}, {7, "boss3"}}) {
    Resources::RegisterTemplate(std::string("Prefabs/Enemies/") + name, [](GameObject*) {});
    GameObject* t = l->LoadPrefabObj("skeleton", id);
    ASSERT_NE(t, nullptr) << id;
    EXPECT_EQ(t->name, name);
  }
  EXPECT_FALSE(LoadTiledEnemy::IsPlainName("boss-1"));
  // Refusing the slash keeps a type from naming a template in another folder.
  EXPECT_FALSE(LoadTiledEnemy::IsPlainName("a/b"));
  EXPECT_TRUE(LoadTiledEnemy::IsPlainName("flower fly_2"));
  int n = 0;
  EXPECT_TRUE(LoadTiledEnemy::ParseWholeNumber(" 12 ", n));
  EXPECT_EQ(n, 12);
  EXPECT_FALSE(LoadTiledEnemy::ParseWholeNumber("1.5", n));
  // Larger than a 32-bit int can hold (2147483647), so it is refused and not cut down.
  EXPECT_FALSE(LoadTiledEnemy::ParseWholeNumber("99999999999", n));
  Engine::Get().Reset();
}

}  // namespace
}  // namespace tavlo::test
