// The hero's hit checks on the general enemy and the flyers: the stomp table, the kick, the head hit.
#include "EnemyFixture.h"
#include "enemies/Bird.h"

namespace tavlo::test {
namespace {

class HeroHits : public EnemyWorld {
 protected:
  enum class Power { small, big, shield };
  void Give(Power p) {
    if (p == Power::big) {
      GameData::playerHasMush = true;
      hero->item->SetPlayerHasMush();
    }
    GameData::playerHasSheild = p == Power::shield;
  }
  // The hero in the air just above the enemy, falling: what his stomp check does to it.
  void StompFromAbove(Enemy* e) {
    hero->transform().SetPosition(At(e) + Vector3{0, 1.2f, 0});
    hero->rig2d->SetVelocity({0, -1});
    Run(1);
    ASSERT_FALSE(hero->grounded);
    hero->CheckDownEnemy(e->gameObject());
  }
};

TEST_F(HeroHits, TheStompAnswersAsTheEnemysArmourSays) {
  struct Case {
    const char* kind;
    Power power;
    float score;  // points after the stomp
    bool enemyDead, heroDies, heroShrinks, bounce;
  };
  const Case cases[] = {
      {"worm", Power::small, 100, true, false, false, true},    {"worm", Power::big, 100, true, false, false, true},
      {"worm", Power::shield, 200, true, false, false, false},  {"turtle", Power::small, 0, false, false, false, false},
      {"spiny", Power::small, 0, false, true, false, false},    {"spiny", Power::big, 0, false, false, true, false},
      {"spiny", Power::shield, 100, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(static_cast<int>(c.power)));
    TearDown();
    SetUp();
    Ground(-10, 10, kGround);
    HeroAt(-3);
    Enemy* e = Spawn(c.kind, 0);
    Run(3);
    Give(c.power);
    StompFromAbove(e);
    EXPECT_EQ(GameData::scores, c.score);
    EXPECT_EQ(e->IsDead(), c.enemyDead);
    EXPECT_EQ(hero->playerDie->die, c.heroDies);
    EXPECT_EQ(c.power == Power::big && !GameData::playerHasMush, c.heroShrinks);
    EXPECT_EQ(std::abs(hero->rig2d->velocity().y - 6.5f) < 1e-3f, c.bounce);
    // The stomp death stays upright on the dead layer; the knock-off turns over.
    if (c.enemyDead) {
      EXPECT_EQ(e->gameObject()->layer(), c.power == Power::shield ? 12 : 23);
    }
  }
}

TEST_F(HeroHits, WalkingIntoAWithdrawnShellKicksItAndASlidingOneIsLeftAlone) {
  Ground(-10, 12, kGround);
  HeroAt(-1);
  Enemy* turtle = Spawn("turtle", 1);
  Run(3);
  turtle->turboBoots = Enemy::TURBOR_BOOTS::BOOTS;
  turtle->bossType = Enemy::BOSS_TYPE::STAND;
  turtle->totalHit = 1;
  HoldButton("right", Time::frameCount + 1, Time::frameCount + 40);
  for (int i = 0; i < 60 && turtle->turboBoots != Enemy::TURBOR_BOOTS::ACTIVE; ++i) Run(1);
  EXPECT_EQ(turtle->turboBoots, Enemy::TURBOR_BOOTS::ACTIVE);
  EXPECT_EQ(EnemyReport::sideHits, 1);
  Run(20);
  EXPECT_GT(Vel(turtle).x, 5.5f) << "sliding away from the hero";
  EXPECT_FALSE(hero->playerDie->die);
}

TEST_F(HeroHits, AShieldedJumpIntoABirdFromBelowKillsAndCountsItAndAVBirdIsLeftAlone) {
  for (const char* kind : {"bird", "vbird"}) {
    SCOPED_TRACE(kind);
    TearDown();
    SetUp();
    Missions(1);
    Ground(-10, 10, kGround);
    HeroAt(0);
    Enemy* e = Spawn(kind, 0.3f, kGround, 1.4f);
    Run(2);
    GameData::playerHasSheild = true;
    const int killed = Killed();
    hero->transform().SetPosition(At(e) - Vector3{0, 0.35f, 0});
    hero->rig2d->SetVelocity({0, 3});
    hero->CheckHitUp();
    const bool vbird = std::string(kind) == "vbird";
    EXPECT_EQ(e->GetComponent<Bird>()->isDie, !vbird);
    EXPECT_EQ(Killed() - killed, vbird ? 0 : 1);
    EXPECT_EQ(EnemyReport::killed[kind], vbird ? 0 : 1);
    // A second hit on the falling bird counts nothing more.
    hero->CheckHitUp();
    EXPECT_EQ(Killed() - killed, vbird ? 0 : 1);
  }
}

}  // namespace
}  // namespace tavlo::test
