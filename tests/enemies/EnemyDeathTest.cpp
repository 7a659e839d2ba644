// The general enemy's two deaths, what each counts, the shell states and the side contact with the hero.
#include "EnemyFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "hero/CheckGround.h"

namespace tavlo::test {
namespace {

class EnemyDeath : public EnemyWorld {};

// What a death adds: score, a mission count (level 1 counts worms, level 2 turtles, both count
// nothing else), a kill, and the layer the enemy ends on.
TEST_F(EnemyDeath, EachDeathScoresAndCountsAsItsKindSays) {
  struct Case {
    const char* kind;
    int level;
    bool stomp;  // Die, else Die2
    float score;
    int mission, kill, layer;
  };
  const Case cases[] = {
      {"worm", 1, true, 0, 1, 1, 23},      {"worm", 1, false, 100, 1, 1, 12}, {"turtle", 2, true, 0, 0, 0, 23},
      {"turtle", 2, false, 100, 1, 1, 12}, {"frog", 1, false, 100, 0, 0, 23}, {"frog", 1, true, 0, 0, 1, 23},
      {"bird", 1, false, 100, 0, 1, 23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + (c.stomp ? " Die" : " Die2"));
    TearDown();
    SetUp();
    Missions(c.level);
    Ground(-10, 10, kGround);
    HeroAt(6);
    Enemy* e = Spawn(c.kind, 0, kGround, c.kind == std::string("bird") ? 2.f : 0.31f);
    Run(2);
    const int m = GameData::totalM2, killed = Killed();
    c.stomp ? e->Die() : e->Die2();
    EXPECT_EQ(GameData::scores, c.score);
    EXPECT_EQ(m - GameData::totalM2, c.mission);
    EXPECT_EQ(Killed() - killed, c.kill);
    EXPECT_EQ(e->gameObject()->layer(), c.layer);
    // A second death of either kind changes nothing.
    e->Die();
    e->Die2();
    Run(3);
    EXPECT_EQ(GameData::scores, c.score);
    EXPECT_EQ(m - GameData::totalM2, c.mission);
    EXPECT_EQ(Killed() - killed, c.kill);
    EXPECT_EQ(EnemyReport::killed[c.kind], 1);
  }
}

TEST_F(EnemyDeath, AShieldedHeroKnocksOffAWalkerForTwoHundredAndItCountsOnce) {
  Missions(1);
  Ground(-10, 10, kGround);
  HeroAt(0);
  GameData::playerHasSheild = true;
  Enemy* worm = Spawn("worm", 1.5f);  // walks left into the hero
  const int killed = Killed();
  Run(150);
  ASSERT_TRUE(worm->IsDead());
  EXPECT_EQ(worm->enemyState, Enemy::ENEMY_STATE::NORMAL) << "the dead-state step ran";
  EXPECT_EQ(GameData::scores, 200);
  EXPECT_EQ(EnemyReport::byCause["shield"], 1);
  EXPECT_EQ(GameData::totalM2, 2);
  EXPECT_EQ(Killed(), killed + 1);
  // After the dead-state step the enemy is still dead for every later death.
  worm->Die2();
  worm->Die();
  EXPECT_EQ(GameData::scores, 200);
  EXPECT_EQ(GameData::totalM2, 2);
  EXPECT_EQ(Killed(), killed + 1);
  EXPECT_FALSE(hero->playerDie->die);
}

// A walker reaching the hero: who is hurt depends on his power, his immortality and his motion.
// In the air at rest (the top of a jump) only a turtle's touch counts.
TEST_F(EnemyDeath, TheSideContactHurtsTheHeroAsHisPowerAndTheWalkerSay) {
  struct Case {
    const char* what;
    const char* kind;
    bool big, shield, immortal, airborne;
    bool dies, shrinks, enemyDies;
  };
  const Case cases[] = {
      {"small", "worm", false, false, false, false, true, false, false},
      {"big", "worm", true, false, false, false, false, true, false},
      {"shield", "worm", false, true, false, false, false, false, true},
      {"immortal", "worm", false, false, true, false, false, false, false},
      {"big in the air", "worm", true, false, false, true, false, false, false},
      {"big in the air", "turtle", true, false, false, true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " " + c.kind);
    TearDown();
    SetUp();
    Ground(-10, 10, kGround);
    HeroAt(0);
    Run(2);
    if (c.big) {
      GameData::playerHasMush = true;
      hero->item->SetPlayerHasMush();
    }
    GameData::playerHasSheild = c.shield;
    Enemy* worm = Spawn(c.kind, 1.2f);
    // In the air: the walker stands still, its touch reaching the hovering hero's body while his
    // feet and stomp probes stay short of it.
    const Vector3 hover = At(worm) + Vector3{-0.64f, 0.25f, 0};
    if (c.airborne) {
      worm->canMove = false;
      worm->rig->SetVelocity({0, 0});
      hero->transform().SetLocalScale({0.92f, 0.92f, 1});  // facing the walker
    }
    bool sawDie = false;
    for (int i = 0; i < 110; ++i) {  // within one immortal spell of 2 s
      if (c.immortal) hero->immotal = true;
      if (c.airborne) {
        hero->transform().SetPosition(hover);
        hero->rig2d->SetVelocity({0, 0});
        hero->rig2d->SetGravityScale(0);
      }
      Run(1);
      if (c.airborne) {
        ASSERT_FALSE(hero->grounded);
      }
      sawDie = sawDie || hero->playerDie->die;
    }
    EXPECT_EQ(sawDie, c.dies);
    EXPECT_EQ(c.big && !GameData::playerHasMush, c.shrinks);
    if (!c.dies) {
      EXPECT_EQ(worm->IsDead(), c.enemyDies);
    }
    EXPECT_EQ(EnemyReport::heroHurt, c.dies || c.shrinks ? 1 : 0);
  }
}

// The shell: a stomp withdraws it (+100, not counted), the kick sets it sliding (counted), the
// sliding shell knocks off a walker (+100, counted); a stomp on a sliding shell's last hit stops it.
TEST_F(EnemyDeath, TheShellWithdrawsSlidesAndKnocksOffWalkers) {
  Missions(2);
  Ground(-20, 20, kGround);
  HeroAt(1.5f);
  Run(2);
  auto* foot = hero->gameObject()->GetComponentInChildren<CheckGround>();
  ASSERT_NE(foot, nullptr);
  Enemy* turtle = Spawn("turtle", 0);
  Enemy* worm = Spawn("worm", -5);
  Run(2);
  turtle->isJumpUp = true;
  foot->JumpUpSnail(turtle);
  EXPECT_EQ(turtle->turboBoots, Enemy::TURBOR_BOOTS::BOOTS);
  EXPECT_EQ(turtle->bossType, Enemy::BOSS_TYPE::STAND);
  EXPECT_EQ(turtle->totalHit, 1);
  EXPECT_EQ(GameData::scores, 100);
  EXPECT_EQ(GameData::totalM2, 2) << "a withdraw is not counted";
  Run(30);
  EXPECT_NEAR(Vel(turtle).x, 0, 0.05f) << "a withdrawn shell stands still";

  const int killed = Killed();
  turtle->CheckTurnBack(&hero->transform());
  turtle->TurboMove();
  EXPECT_EQ(GameData::totalM2, 1) << "the kick counts";
  EXPECT_EQ(Killed(), killed + 1);
  Run(3);
  EXPECT_NEAR(Vel(turtle).x, -6.5f, 0.5f) << "slides away from the hero";
  for (int i = 0; i < 90 && !worm->IsDead(); ++i) Run(1);
  EXPECT_TRUE(worm->IsDead());
  EXPECT_EQ(EnemyReport::byCause["shell"], 1);
  EXPECT_EQ(GameData::scores, 200);
  EXPECT_EQ(Killed(), killed + 2);

  // The last hit of a sliding shell stops it and gives it two hits again.
  turtle->totalHit = 1;
  turtle->isJumpUp = true;
  foot->JumpUpSnail(turtle);
  EXPECT_EQ(turtle->turboBoots, Enemy::TURBOR_BOOTS::DEACTIVE);
  EXPECT_EQ(turtle->totalHit, 2);
}

// Kept as the hero has it: his foot trigger stomps once a play screen, so a later landing on a walking
// turtle no longer withdraws it (the stomp probes leave walking shells to the foot).
TEST_F(EnemyDeath, AfterTheFootsFirstStompAWalkingTurtleCanNoLongerBeWithdrawn) {
  Ground(-10, 10, kGround);
  HeroAt(-4);
  Enemy* worm = Spawn("worm", -2);
  Enemy* turtle = Spawn("turtle", 3);
  Run(2);
  auto* foot = hero->gameObject()->GetComponentInChildren<CheckGround>();
  ASSERT_NE(foot, nullptr);
  foot->OnTriggerEnter2D(worm->box.get());
  EXPECT_TRUE(worm->IsDead());
  EXPECT_FALSE(foot->gameObject()->activeSelf()) << "the foot is off for the rest of the screen";
  turtle->canMove = false;
  hero->transform().SetPosition(At(turtle) + Vector3{0, 1.5f, 0});
  for (int i = 0; i < 40; ++i) Run(1);
  EXPECT_EQ(turtle->turboBoots, Enemy::TURBOR_BOOTS::NORMAL);
  EXPECT_EQ(turtle->totalHit, 2);
}

// The hero landing on a walking turtle: his foot withdraws it into its shell once (one hit, +100, not
// counted), and the end of the touch as he bounces off and goes takes nothing more from it.
TEST_F(EnemyDeath, TheFootWithdrawsAWalkingTurtleOnceAndLeavingItTakesNoSecondHit) {
  Missions(2);
  Ground(-10, 10, kGround);
  HeroAt(-4);
  Enemy* turtle = Spawn("turtle", 0);
  Run(2);
  turtle->canMove = false;
  const int turtles = GameData::totalM2, killed = Killed();
  hero->transform().SetPosition(At(turtle) + Vector3{0, 1.5f, 0});
  bool bounced = false;
  for (int i = 0; i < 60 && !bounced; ++i) {
    Run(1);
    bounced = turtle->turboBoots != Enemy::TURBOR_BOOTS::NORMAL && hero->rig2d->velocity().y > 0;
  }
  ASSERT_TRUE(bounced);
  hero->transform().SetPosition({-4, kGround + 0.3f, 0});  // off the shell and away
  Run(60);
  EXPECT_EQ(turtle->turboBoots, Enemy::TURBOR_BOOTS::BOOTS);
  EXPECT_EQ(turtle->bossType, Enemy::BOSS_TYPE::STAND);
  EXPECT_EQ(turtle->totalHit, 1);
  EXPECT_FALSE(turtle->isJumpUp);
  EXPECT_EQ(GameData::scores, 100);
  EXPECT_EQ(GameData::totalM2, turtles) << "a withdraw is not counted";
  EXPECT_EQ(Killed(), killed);
}

TEST_F(EnemyDeath, TwoSlidingShellsThatMeetBothDie) {
  Ground(-20, 20, kGround);
  HeroAt(6);
  Enemy* a = Spawn("turtle", -1);
  Enemy* b = Spawn("turtle", 3);
  Run(2);
  a->Flip(-1, 1);
  for (Enemy* e : {a, b}) {
    e->turboBoots = Enemy::TURBOR_BOOTS::BOOTS;
    e->TurboMove();
  }
  for (int i = 0; i < 90 && !(a->IsDead() && b->IsDead()); ++i) Run(1);
  EXPECT_TRUE(a->IsDead());
  EXPECT_TRUE(b->IsDead());
}

TEST_F(EnemyDeath, AKnockedOffFrogLeavesTheLiveLayerAndIsNoHazard) {
  Ground(-10, 10, kGround);
  HeroAt(-3);
  Enemy* frog = Spawn("frog", 0, kGround, 0.26f);
  Run(2);
  frog->Die2();
  EXPECT_EQ(frog->gameObject()->layer(), Enemy::kLayerDead);
  for (Transform* ch : frog->transform().children()) EXPECT_EQ(ch->gameObject()->layer(), Enemy::kLayerDead);
  EXPECT_EQ(GameData::scores, 100);
  // The hero walks through where it stood.
  HoldButton("right", Time::frameCount + 1, Time::frameCount + 120);
  Run(120);
  EXPECT_FALSE(hero->playerDie->die);
  EXPECT_GT(hero->transform().position().x, 0.5f);
}

}  // namespace
}  // namespace tavlo::test
