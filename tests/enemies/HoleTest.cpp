// The enemy hole: a release every 5 s up to six alive, a slot freed by any counted kill, copies that
// land and come alive as their kind, and the hole's place as the kill counter's hole.
#include "EnemyFixture.h"
#include "core/GameController.h"
#include "enemies/EWormCopy.h"
#include "enemies/Enemies_Hole.h"
#include "enemies/SnailNew.h"
#include "engine/physics/BoxCollider2D.h"

namespace tavlo::test {
namespace {

class HoleWorld : public EnemyWorld {
 protected:
  static constexpr float kHoleX = 12;
  // The hole 6 over a pen (walls at 7.5 and 16.5) that keeps what it drops away from the hero at 6.
  Enemies_Hole* Pen() {
    Ground(-12, 30, kGround);
    for (float x : {7.f, 16.f}) Ground(x, x + 1, kGround + 1)->GetComponent<BoxCollider2D>()->SetSize({1, 2});
    HeroAt(6);
    return Hole(kHoleX, kGround + 6);
  }
  static Enemies_Hole* Hole(float x, float y) {
    GameObject* t = Resources::Load("Prefabs/Enemies/hole");
    EXPECT_NE(t, nullptr);
    if (!t) return nullptr;
    GameObject* g = Instantiate(t, Vector3{x, y, 0});
    g->name = "hole";
    return g->GetComponent<Enemies_Hole>();
  }
  // The released copies in the scene (the hole's premade ones stay inactive).
  static std::vector<EWormCopy*> Copies() {
    std::vector<EWormCopy*> out;
    for (auto& o : Engine::Get().objects())
      if (o->activeInHierarchy() && !o->isDestroyed())
        if (auto* d = o->GetComponent<EWormCopy>()) out.push_back(d);
    return out;
  }
  static void CountedKillElsewhere() {
    Enemy* worm = Spawn("worm", -10);
    worm->Die2();
  }
};

TEST_F(HoleWorld, SixReleasesFiveSecondsApartThenOneMoreForEachCountedKill) {
  Enemies_Hole* hole = Pen();
  ASSERT_NE(hole, nullptr);
  Run(FramesFor(2.5f));
  std::vector<int> counts;
  for (int i = 0; i < 8; ++i) {
    Run(FramesFor(5.f));
    counts.push_back(hole->curEnemiesInScene);
  }
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5, 6, 6, 6}));
  Run(FramesFor(5.f));
  EXPECT_EQ(Enemies_Hole::AliveCopiesOfAll(), 6) << "they all landed and live";
  EXPECT_FALSE(hero->playerDie->die);

  // Any counted kill in the level frees a slot; the next release follows 5 s later.
  CountedKillElsewhere();
  EXPECT_EQ(hole->curEnemiesInScene, 5);
  Run(FramesFor(5.2f));
  EXPECT_EQ(hole->curEnemiesInScene, 6);
  EXPECT_EQ(Enemies_Hole::AliveCopiesOfAll(), 7);
  // A hero farther than 10 from it stops the releases.
  CountedKillElsewhere();
  hero->transform().SetPosition({-5, kGround + 0.3f, 0});
  Run(FramesFor(6.f));
  EXPECT_EQ(hole->curEnemiesInScene, 5);
}

// Each kind lands on what a level offers and comes alive as itself: a walker walks, a snail crawls.
TEST_F(HoleWorld, ACopyLandsOnABlockOrAPipeAndComesAliveAsItsKind) {
  struct Case {
    bool snail;
    const char* tag;
  };
  for (const Case c : {Case{false, "Block"}, Case{false, "trunk"}, Case{true, "Block"}, Case{true, "trunk"}}) {
    SCOPED_TRACE(std::string(c.snail ? "snail on " : "worm on ") + c.tag);
    TearDown();
    SetUp();
    Ground(-12, 8, kGround);
    GameObject* block = Ground(10, 14, kGround + 1);
    block->tag = c.tag;
    HeroAt(6);
    Enemies_Hole* hole = Hole(kHoleX, kGround + 5);
    Run(2);
    hole->isSpawnSnail = c.snail;
    hole->Spawn_NewEnemies();
    Run(FramesFor(3.f));
    ASSERT_EQ(Enemies_Hole::AliveCopiesOfAll(), 1);
    GameObject* copy = nullptr;
    for (auto* drop : Copies()) copy = drop->gameObject();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->GetComponent<EWormCopy>()->isPool);
    EXPECT_GT(copy->transform().position().y, kGround + 1) << "on the " << c.tag;
    const float x = copy->transform().position().x;
    Run(FramesFor(1.f));
    EXPECT_LT(copy->transform().position().x, x - 0.3f) << "it walks";
    if (c.snail) {
      EXPECT_TRUE(copy->GetComponent<SnailNew>()->enabled());
    } else {
      EXPECT_TRUE(copy->GetComponent<Enemy>()->enabled());
    }
  }
}

// Copies keep the copy's name: killing them never counts for a "worm" mission (level 1: worm 3).
TEST_F(HoleWorld, CopiesNeverCountForTheMissionOfTheirKind) {
  Missions(1);
  Enemies_Hole* hole = Pen();
  Run(2);
  for (int i = 0; i < 3; ++i) {
    hole->isSpawnSnail = false;
    hole->Spawn_NewEnemies();
  }
  Run(FramesFor(3.f));
  const int killed = Killed();
  for (auto* drop : Copies()) {
    EXPECT_NE(drop->gameObject()->name, "worm");
    drop->GetComponent<Enemy>()->Die2();
  }
  EXPECT_EQ(GameData::totalM2, 3);
  EXPECT_EQ(Killed(), killed + 3) << "they count as kills";
  EXPECT_EQ(hole->curEnemiesInScene, 0);
}

// A falling copy that hits a shielded hero spares him and comes alive at once; its touch leaves
// the hero and the live enemies passing through each other.
TEST_F(HoleWorld, AFallingCopyOnAShieldedHeroComesAliveAtOnce) {
  Ground(-12, 12, kGround);
  HeroAt(0);
  GameData::playerHasSheild = true;
  Enemies_Hole* hole = Hole(0.2f, kGround + 3);
  Run(2);
  hole->isSpawnSnail = false;
  hole->Spawn_NewEnemies();
  Run(FramesFor(1.5f));
  auto copies = Copies();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_TRUE(copies[0]->GetComponent<Enemy>()->enabled());
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(Enemy::kLayerHero, Enemy::kLayerLive));
  EXPECT_FALSE(hero->playerDie->die);
}

// A landed snail is a snail: a small hero stomps its shell and kicks it away, unharmed by the touch
// that hurts him while a copy falls.
TEST_F(HoleWorld, ALandedSnailIsStompedAndKickedAsAnySnail) {
  Ground(-12, 12, kGround);
  HeroAt(-4);
  Enemies_Hole* hole = Hole(0, kGround + 3);
  Run(2);
  hole->isSpawnSnail = true;
  hole->Spawn_NewEnemies();
  Run(FramesFor(1.5f));
  auto copies = Copies();
  ASSERT_EQ(copies.size(), 1u);
  ASSERT_TRUE(copies[0]->isPool);
  auto* snail = copies[0]->GetComponent<SnailNew>();
  snail->moveSpeed = 0;
  Run(2);
  const float x = snail->transform().position().x;
  hero->transform().SetPosition({x, kGround + 1.2f, 0});
  Run(40);
  ASSERT_EQ(snail->snailState, SnailNew::STATE::IDLE) << "stomped";
  EXPECT_FALSE(hero->playerDie->die);
  Run(90);
  hero->transform().SetPosition({x - 1.5f, kGround + 0.3f, 0});
  HoldButton("right", Time::frameCount + 2, Time::frameCount + 27);
  Run(30);
  EXPECT_EQ(snail->snailState, SnailNew::STATE::BOOST) << "kicked";
  EXPECT_FALSE(hero->playerDie->die);
}

// The counter's hole is the scene's first; once it is gone (a scene reload) kills touch nothing,
// and the next scene's hole takes its place.
TEST_F(HoleWorld, TheCountersHoleGoesWithItsSceneAndTheNextOneTakesOver) {
  Ground(-12, 12, kGround);
  HeroAt(0);
  Enemies_Hole* first = Hole(2, kGround + 3);
  Enemies_Hole* second = Hole(-2, kGround + 3);
  Run(2);
  EXPECT_EQ(EnemyHole::current.get(), first);
  first->curEnemiesInScene = second->curEnemiesInScene = 2;
  screen.gc->UpdateEnemy();
  EXPECT_EQ(first->curEnemiesInScene, 1);
  EXPECT_EQ(second->curEnemiesInScene, 2) << "only the first hole's count";
  Destroy(first->gameObject());
  Destroy(second->gameObject());
  Run(2);
  EXPECT_EQ(EnemyHole::current.get(), nullptr);
  screen.gc->UpdateEnemy();
  Enemies_Hole* next = Hole(0, kGround + 3);
  Run(2);
  EXPECT_EQ(EnemyHole::current.get(), next);
}

}  // namespace
}  // namespace tavlo::test
