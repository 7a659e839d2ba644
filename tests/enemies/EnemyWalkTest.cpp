// The general enemy's physics step on a small world: turning at walls, platforms and ledges, the
// activation window, the deactivation behind the hero, the fall and the height check.
#include <algorithm>

#include "EnemyFixture.h"
#include "core/LoadTiledEnemy.h"
#include "core/MapObject.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"

namespace tavlo::test {
namespace {

class EnemyWalk : public EnemyWorld {};

GameObject* Wall(float x0, float x1, float bottom, float top, const char* layer) {
  GameObject* g = GameObject::Create("wall");
  g->SetLayer(Physics2D::NameToLayer(layer));
  g->transform().SetPosition({(x0 + x1) / 2, (bottom + top) / 2, 0});
  g->AddComponent<BoxCollider2D>(Vector2{x1 - x0, top - bottom});
  return g;
}

// A worm walking left from x 1 meets an obstacle whose right face is at x -1, or a ledge at x -2.
TEST_F(EnemyWalk, AWalkerTurnsAtWallsPlatformsAndLedges) {
  struct Case {
    const char* what;
    const char* layer;  // the obstacle's layer; none for a ledge
  };
  for (const Case& c : {Case{"wall", "Map"}, Case{"platform", "Platform"}, Case{"ledge", nullptr}}) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Ground(c.layer ? -10.f : -2.f, 12, kGround);
    if (c.layer) Wall(-2, -1, kGround, kGround + 2, c.layer);
    HeroAt(4);
    Enemy* worm = Spawn("worm", 1);
    float minX = 100;
    bool turned = false;
    for (int i = 0; i < 400; ++i) {
      Run(1);
      minX = std::min(minX, At(worm).x);
      turned = turned || worm->flip < 0;
    }
    EXPECT_TRUE(turned);
    EXPECT_GT(minX, c.layer ? -1.f : -2.f);
    EXPECT_LT(minX, c.layer ? -0.2f : -1.f) << "it walked up to the obstacle";
    EXPECT_GT(Vel(worm).x, 0.6f) << "walking right after the turn";
    EXPECT_EQ(worm->enemyState, Enemy::ENEMY_STATE::RUNNING);
  }
}

TEST_F(EnemyWalk, ItActsOnlyWithinTenUnitsAndSwitchesOffEightBehindTheHero) {
  struct Case {
    float heroOffset;  // hero x minus enemy x
    bool walks, active;
  };
  for (const Case& c :
       {Case{-10.1f, false, true}, Case{-9.9f, true, true}, Case{7.9f, true, true}, Case{8.1f, false, false}}) {
    SCOPED_TRACE(c.heroOffset);
    TearDown();
    SetUp();
    Ground(-30, 30, kGround);
    HeroAt(c.heroOffset);
    Enemy* worm = Spawn("worm", 0);
    Run(1);
    if (c.heroOffset > 0) worm->Flip(-1, 1);  // walking towards the hero
    Run(30);
    EXPECT_EQ(worm->gameObject()->activeSelf(), c.active);
    if (!c.active) continue;
    EXPECT_EQ(std::abs(At(worm).x) > 0.2f, c.walks) << At(worm).x;
    EXPECT_EQ(worm->anim->enabled(), c.walks);
  }
}

TEST_F(EnemyWalk, AWalkerPushedOffALedgeIsKnockedOffAndCounted) {
  Missions(1);
  Ground(-2, 4, kGround);
  HeroAt(2);
  const int killed = Killed();
  const int worms = GameData::totalM2;
  Enemy* worm = Spawn("worm", -4, kGround, 1.f);  // over the gap, falling
  Run(20);
  EXPECT_TRUE(worm->IsDead());
  EXPECT_EQ(GameData::scores, 100);
  EXPECT_EQ(GameData::totalM2, worms - 1);
  EXPECT_EQ(Killed(), killed + 1);
  EXPECT_EQ(EnemyReport::byCause["fall"], 1);
  EXPECT_NEAR(worm->transform().localEulerZ(), 180, 1e-3) << "turned upside down";
  Run(200);
  EXPECT_FALSE(worm->gameObject()->activeSelf()) << "switched off below the floor";
}

// The height check's reference is the top of a map (y 15): a walker on our ground at y 2 lives, one
// carried above the map is knocked off at once.
TEST_F(EnemyWalk, TheHeightCheckKnocksOffAWalkerAboveTheTopOfTheMap) {
  for (float top : {2.f, Enemy::kHeightLimit + 1}) {
    SCOPED_TRACE(top);
    TearDown();
    SetUp();
    Missions(1);
    Ground(-10, 10, top);
    HeroAt(4, top + 0.3f);
    Enemy* worm = Spawn("worm", 0, top);
    Run(30);
    const bool above = top > Enemy::kHeightLimit;
    EXPECT_EQ(worm->IsDead(), above);
    EXPECT_EQ(EnemyReport::byCause["height"], above ? 1 : 0);
    EXPECT_EQ(EnemyReport::killed["worm"], above ? 1 : 0);
  }
}

TEST_F(EnemyWalk, TwoWalkersThatMeetTurnAway) {
  Ground(-10, 10, kGround);
  HeroAt(4);
  Enemy* left = Spawn("worm", -2);
  Enemy* right = Spawn("turtle", 1);
  left->Flip(-1, 1);  // walks right, into the turtle
  float gap = 10;
  for (int i = 0; i < 180; ++i) {
    Run(1);
    gap = std::min(gap, At(right).x - At(left).x);
  }
  EXPECT_GT(gap, 0.55f) << "they turned before their bodies met";
  EXPECT_LT(Vel(left).x, 0.f);
  EXPECT_GT(Vel(right).x, 0.f);
}

TEST_F(EnemyWalk, EveryTemplateHasItsPartsAndABrokenOneStandsStillWithALogLine) {
  for (const char* kind : {"worm", "turtle", "spiny", "crab", "bird", "vbird", "spider", "frog", "swimmer", "jumper"}) {
    GameObject* t = Resources::Load(std::string("Prefabs/Enemies/") + kind);
    ASSERT_NE(t, nullptr) << kind;
    EXPECT_EQ(Enemy::MissingPart(t), "") << kind;
  }
  Ground(-10, 10, kGround);
  HeroAt(6);
  GameObject* worm = Resources::Load("Prefabs/Enemies/worm");
  Transform* check = worm->transform().Find("groundCheck");
  ASSERT_NE(check, nullptr);
  check->gameObject()->name = "elsewhere";
  EXPECT_EQ(Enemy::MissingPart(worm), "the child \"groundCheck\"");
  Log::enabled = true;
  const int errors = Log::errorCount;
  Enemy* broken = Spawn("worm", 0);
  Log::enabled = false;
  EXPECT_EQ(Log::errorCount, errors + 1);
  Run(30);
  EXPECT_NEAR(At(broken).x, 0, 0.05f);
  check->gameObject()->name = "groundCheck";
}

// The level loader refuses a general enemy's template that lacks a part, with a line naming both.
TEST_F(EnemyWalk, TheLoaderRefusesATemplateWithoutItsPartsAndSaysWhich) {
  Resources::RegisterTemplate("Prefabs/Enemies/brokenworm", [](GameObject* root) {
    root->AddComponent<Rigidbody2D>();
    root->AddComponent<BoxCollider2D>(Vector2{0.8f, 0.6f});
    root->AddComponent<Animator>("worm");
    root->AddComponent<Enemy>()->enemyType = Enemy::ENEMY_TYPE::WALK;
  });
  GameObject* loader = GameObject::Create("LoadTiledEnemy");
  for (const char* type : {"brokenworm", "worm"}) {
    GameObject* p = GameObject::Create("ph", loader);
    p->transform().SetPosition({0, 2.3f, 0});
    p->AddComponent<MapObject>()->mapObjType = type;
  }
  EXPECT_EQ(Enemy::MissingPart(Resources::Load("Prefabs/Enemies/brokenworm")), "the child \"groundCheck\"");
  LoadTiledEnemy::spawned.clear();
  Log::enabled = true;
  const int errors = Log::errorCount;
  loader->AddComponent<LoadTiledEnemy>()->LoadMapEnemy();
  Log::enabled = false;
  EXPECT_EQ(Log::errorCount, errors + 1) << "one line for the refused placeholder";
  EXPECT_EQ(LoadTiledEnemy::spawned.count("brokenworm"), 0u);
  EXPECT_EQ(LoadTiledEnemy::spawned["worm"], 1);
}

}  // namespace
}  // namespace tavlo::test
