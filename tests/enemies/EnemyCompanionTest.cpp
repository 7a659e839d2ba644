// The companions: the bird's patrol and eggs, the spider's hits and death, the crab, and the frog's hop.
#include <algorithm>

#include "EnemyFixture.h"
#include "enemies/Bird.h"
#include "enemies/BirdEgg.h"
#include "enemies/Crab.h"
#include "engine/physics/BoxCollider2D.h"
#include "hero/CheckGround.h"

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

// A spider dies once whatever kills it: one kill and one mission count (level 12 counts spiders), and
// it is gone from the level afterwards. A stomp of the probes takes one hit and drops the spider from
// its thread to the ground, where a second stomp of the probes or the foot trigger's stomp death (the
// foot's first of the play screen, +100) kills it; both go through the spider's own death, which lets
// the hero pass the live enemies and switches the spider off half a second later. (For the foot's
// stomp the hero's probes, which reach further, rest as they do in a boss fight.) The shielded foot's
// stomp or a shielded jump from below knocks it off: it falls through the floor and out of the level.
// Whatever hits the dead spider then gives nothing more.
TEST_F(Companions, ASpiderDiesOnceWhateverKillsItAndIsGoneAfterwards) {
  enum class Then { probes, foot, shieldedFoot, none };
  struct Case {
    const char* how;
    Then second;  // after a first stomp of the probes; none: a shielded jump from below instead
    float score;
    int hitsLeft;
    bool ownDeath;  // the spider's death rule: the hero passes live enemies, gone 0.5 s later
  };
  const Case cases[] = {
      {"two stomps of the probes", Then::probes, 200, 0, true},
      {"a stomp of the probes, then the foot's", Then::foot, 300, 0, true},
      {"a stomp of the probes, then the shielded foot's", Then::shieldedFoot, 300, 1, false},
      {"a shielded jump from below", Then::none, 0, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    TearDown();
    SetUp();
    Missions(12);
    Ground(-10, 10, kGround);
    HeroAt(-3);
    const bool fromBelow = c.second == Then::none;
    Enemy* e = Spawn("spider", 0, kGround, fromBelow ? 1.4f : 3);
    Run(2);
    CheckGround* foot = hero->GetComponentInChildren<CheckGround>(true);
    foot->gameObject()->SetActive(false);
    GameData::playerHasSheild = fromBelow;
    const int killed = Killed(), missions = GameData::totalM1;
    if (fromBelow) {
      hero->transform().SetPosition(At(e) - Vector3{0, 1.1f, 0});
      hero->rig2d->SetVelocity({0, 8});
    }
    bool secondSet = false;
    int frame = 0;
    for (; frame < 400 && !e->IsDead(); ++frame) {
      if (!fromBelow && hero->rig2d->velocity().y >= 0 && e->rig->velocity().y == 0) {
        // Above the spider once it is still, falling straight onto it.
        hero->transform().SetPosition(At(e) + Vector3{0, 1.5f, 0});
        hero->rig2d->SetVelocity({0, -1});
        if (e->totalHit == 1 && !secondSet) {
          secondSet = true;
          ASSERT_FALSE(e->rig->isKinematic()) << "dropped from its thread";
          if (c.second != Then::probes) {
            foot->gameObject()->SetActive(true);
            GameData::playerHasSheild = c.second == Then::shieldedFoot;
            // As in a boss fight: his probes rest, his foot does not.
            hero->chekHitBoss = true;
          }
        }
      }
      Run(1);
    }
    ASSERT_TRUE(e->IsDead());
    if (c.second == Then::foot || c.second == Then::shieldedFoot) {
      EXPECT_FALSE(foot->gameObject()->activeSelf()) << "the foot stomped";
    }
    EXPECT_EQ(GameData::scores, c.score);
    EXPECT_EQ(e->totalHit, c.hitsLeft);
    EXPECT_EQ(Killed() - killed, 1);
    EXPECT_EQ(missions - GameData::totalM1, 1) << "the level's spider mission";
    EXPECT_EQ(EnemyReport::killed["spider"], 1);
    EXPECT_EQ(Physics2D::GetIgnoreLayerCollision(Enemy::kLayerHero, Enemy::kLayerLive), c.ownDeath);
    // The dead spider hurt, stomped and knocked off again: nothing more.
    e->GetComponent<Bird>()->SpiderHurt();
    e->Die();
    e->Die2();
    Run(18);
    if (c.ownDeath) {
      EXPECT_TRUE(e->gameObject()->activeSelf()) << "0.3 s after its death";
      Run(18);
      EXPECT_FALSE(e->gameObject()->activeSelf()) << "0.6 s after its death";
    } else {
      for (int i = 0; i < 180 && e->gameObject()->activeSelf(); ++i) Run(1);
      EXPECT_FALSE(e->gameObject()->activeSelf()) << "fallen out of the level within 3 s";
    }
    EXPECT_EQ(GameData::scores, c.score);
    EXPECT_EQ(e->totalHit, c.hitsLeft);
    EXPECT_EQ(Killed() - killed, 1);
    EXPECT_EQ(missions - GameData::totalM1, 1);
    EXPECT_EQ(EnemyReport::killed["spider"], 1);
  }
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
