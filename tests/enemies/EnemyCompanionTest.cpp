// The companions: the bird's patrol and eggs, the spider's hits and death, the crab, and the frog's hop.
#include <algorithm>

#include "EnemyFixture.h"
#include "enemies/Bird.h"
#include "enemies/BirdEgg.h"
#include "enemies/Crab.h"
#include "engine/physics/BoxCollider2D.h"

namespace tavlo::test {
namespace {

class Companions : public EnemyWorld {};

int Eggs() {
  int n = 0;
  for (auto& g : Engine::Get().objects())
    if (g->activeInHierarchy() && g->GetComponent<BirdEgg>()) ++n;
  return n;
}

// A left-right bird from x 10 patrols 4 units to the left; its egg column is x 7.
TEST_F(Companions, ALeftRightBirdDropsOneEggPerPassToTheRightAndABeeNone) {
  for (Bird::TypeEnemy type : {Bird::TypeEnemy::BIRD, Bird::TypeEnemy::BEE}) {
    SCOPED_TRACE(static_cast<int>(type));
    TearDown();
    SetUp();
    Ground(9, 14, kGround);
    HeroAt(12);
    Enemy* e = Spawn("bird", 10, kGround, 3);
    Bird* bird = e->GetComponent<Bird>();
    bird->type = type;
    float minX = 100;
    int eggsAfterLeft = -1;
    for (int i = 0; i < 60 * 8; ++i) {
      Run(1);
      minX = std::min(minX, At(e).x);
      if (eggsAfterLeft < 0 && !bird->isMoveLeft) eggsAfterLeft = Eggs();
    }
    EXPECT_NEAR(minX, 6.5f, 0.1f);
    EXPECT_EQ(eggsAfterLeft, 0) << "no egg on the way left";
    EXPECT_EQ(Eggs(), type == Bird::TypeEnemy::BIRD ? 1 : 0);
    EXPECT_NEAR(bird->speed, 1, 1e-6);
  }
}

TEST_F(Companions, ASpiderLosesAHitPerHurtAndItsDeathLetsTheHeroPassLiveEnemiesUntilHisBlinkEnds) {
  Missions(1);
  Ground(-10, 10, kGround);
  HeroAt(4);
  Enemy* e = Spawn("spider", 0, kGround, 3);
  Bird* spider = e->GetComponent<Bird>();
  Run(2);
  EXPECT_NEAR(spider->speed, 0.7f, 1e-6);
  const int killed = Killed();
  spider->SpiderHurt();
  EXPECT_EQ(e->totalHit, 1);
  EXPECT_FALSE(e->IsDead());
  spider->SpiderHurt();
  EXPECT_TRUE(e->IsDead());
  EXPECT_EQ(GameData::scores, 200);
  EXPECT_EQ(Killed(), killed + 1);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(Enemy::kLayerHero, Enemy::kLayerLive));
  Run(40);
  EXPECT_FALSE(e->gameObject()->activeSelf()) << "gone half a second later";
  Run(120);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(Enemy::kLayerHero, Enemy::kLayerLive)) << "kept off";
  hero->immotal = true;  // a hit: his blink ends two seconds later
  Run(150);
  EXPECT_FALSE(hero->immotal);
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(Enemy::kLayerHero, Enemy::kLayerLive));
}

TEST_F(Companions, ACrabTurnsAtLedgesWallsAndCrabsAndHurtsEvenAShieldedHero) {
  Ground(-3, 12, kGround);
  HeroAt(3);
  Enemy* crab = Spawn("crab", 0);
  Enemy* other = Spawn("crab", 2);
  float minX = 100, gap = 100;
  for (int i = 0; i < 60 * 8; ++i) {
    Run(1);
    minX = std::min(minX, At(crab).x);
    gap = std::min(gap, At(other).x - At(crab).x);
  }
  EXPECT_GT(minX, -3.f) << "turned at the ledge";
  EXPECT_LT(minX, -2.f);
  EXPECT_GT(gap, 0.5f) << "turned at the other crab";
  EXPECT_LE(std::abs(Vel(crab).x), 0.51f);

  GameData::playerHasSheild = true;
  other->transform().SetPosition({3.6f, At(other).y, 0});
  bool died = false;
  for (int i = 0; i < 60 && !died; ++i) {
    Run(1);
    died = hero->playerDie->die;
  }
  EXPECT_TRUE(died);
  EXPECT_FALSE(other->IsDead());
}

TEST_F(Companions, AFrogHopsTowardsTheHeroUnlessAWallIsAhead) {
  for (bool wall : {false, true}) {
    SCOPED_TRACE(wall);
    TearDown();
    SetUp();
    Ground(-10, 10, kGround);
    HeroAt(-6);
    if (wall) {
      GameObject* w = GameObject::Create("wall");
      w->SetLayer(Physics2D::NameToLayer("Map"));
      w->transform().SetPosition({-0.5f, kGround + 1, 0});
      w->AddComponent<BoxCollider2D>(Vector2{0.4f, 2});
    }
    Enemy* frog = Spawn("frog", 0, kGround, 0.26f);
    float maxY = -100;
    for (int i = 0; i < 60 * 4; ++i) {
      Run(1);
      maxY = std::max(maxY, At(frog).y);
    }
    EXPECT_GT(frog->transform().localScale().x, 0) << "faces the hero on its left";
    if (wall) {
      EXPECT_LT(maxY, kGround + 0.4f);
      EXPECT_NEAR(At(frog).x, 0, 0.1f);
    } else {
      EXPECT_GT(maxY, kGround + 0.5f) << "hopped";
      EXPECT_LT(At(frog).x, -1.f) << "towards the hero";
    }
  }
}

}  // namespace
}  // namespace tavlo::test
