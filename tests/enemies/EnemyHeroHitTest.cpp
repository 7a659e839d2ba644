// The hero's hit checks on the general enemy and the flyers: the stomp table, the kick, the head and side hits.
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

// The head check (a jump into a flyer from below) and the side check (walking into it): with the
// shield the flyer is knocked off and counted, and only a hit from below takes the spider's thread;
// without it the flyer hurts the hero as his power says, and only the side hit ends his throw pose.
// A vbird is no target for the head check.
TEST_F(HeroHits, TheHeadAndSideChecksOnAFlyerKnockItOffWithTheShieldAndElseHurtTheHero) {
  enum class Check { head, side };
  struct Case {
    const char* kind;
    Check check;
    Power power;
    bool immortal;
    bool knockedOff;   // turned over, patrol stopped, one kill
    bool threadShown;  // child 0
    bool heroDies, heroShrinks, throwPoseEnds;
  };
  const Case cases[] = {
      {"bird", Check::head, Power::shield, false, true, true, false, false, false},
      {"vbird", Check::head, Power::shield, false, false, true, false, false, false},
      {"spider", Check::head, Power::shield, false, true, false, false, false, false},
      {"spider", Check::head, Power::small, false, false, true, true, false, false},
      {"spider", Check::head, Power::big, false, false, true, false, true, false},
      {"spider", Check::head, Power::big, true, false, true, false, false, false},
      {"spider", Check::side, Power::shield, false, true, true, false, false, false},
      {"spider", Check::side, Power::small, false, false, true, true, false, false},
      {"spider", Check::side, Power::big, false, false, true, false, true, true},
      {"spider", Check::side, Power::small, true, false, true, false, false, false},
  };
  for (const Case& c : cases) {
    const bool head = c.check == Check::head;
    const char* power[] = {"small", "big", "shield"};
    SCOPED_TRACE(std::string(c.kind) + (head ? " head " : " side ") + power[static_cast<int>(c.power)] +
                 (c.immortal ? " immortal" : ""));
    TearDown();
    SetUp();
    Missions(1);
    Ground(-10, 10, kGround);
    HeroAt(-3);
    // Hanging above the hero's head, or at his height on the ground ahead of him.
    Enemy* e = Spawn(c.kind, 0.3f, kGround, head ? 1.4f : 0.3f);
    Bird* bird = e->GetComponent<Bird>();
    const Bird::MOVE_DIR patrol = bird->moveDir;
    Run(2);
    Give(c.power);
    hero->immotal = c.immortal;
    ASSERT_TRUE(hero->isAnimNormal());
    hero->anim->SetBool("shoot", true);
    const int killed = Killed();
    const float facing = hero->RootScaleX() > 0 ? 1.f : -1.f;
    hero->transform().SetPosition(At(e) - (head ? Vector3{0, 0.35f, 0} : Vector3{0.5f * facing, 0, 0}));
    hero->rig2d->SetVelocity({0, head ? 3.f : 0.f});
    head ? hero->CheckHitUp() : hero->CheckHitAhead();
    EXPECT_EQ(std::abs(e->transform().localEulerZ() - 180) < 1e-3f, c.knockedOff);
    EXPECT_EQ(bird->moveDir == Bird::MOVE_DIR::NORMAL, c.knockedOff || patrol == Bird::MOVE_DIR::NORMAL);
    if (head) {
      EXPECT_EQ(bird->isDie, c.knockedOff);
    }
    EXPECT_EQ(Killed() - killed, c.knockedOff ? 1 : 0);
    EXPECT_EQ(EnemyReport::killed[c.kind], c.knockedOff ? 1 : 0);
    EXPECT_EQ(e->transform().GetChild(0)->gameObject()->activeSelf(), c.threadShown);
    EXPECT_EQ(hero->playerDie->die, c.heroDies);
    EXPECT_EQ(c.power == Power::big && !GameData::playerHasMush, c.heroShrinks);
    EXPECT_EQ(!hero->anim->GetBool("shoot"), c.throwPoseEnds);
    // A second hit on the falling flyer counts nothing more.
    head ? hero->CheckHitUp() : hero->CheckHitAhead();
    EXPECT_EQ(Killed() - killed, c.knockedOff ? 1 : 0);
  }
}

}  // namespace
}  // namespace tavlo::test
