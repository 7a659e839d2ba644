// The boosting snail's states: withdrawn by a stomp and out again after 4 s, kicked from either side,
// its slide through other enemies, and its deaths.
#include "EnemyFixture.h"
#include "core/GameController.h"
#include "enemies/Bullet.h"
#include "enemies/SnailNew.h"
#include "enemies/SnailShellTarget.h"
#include "engine/physics/BoxCollider2D.h"
#include "hero/TavloPlayerTemplate.h"

namespace tavlo::test {
namespace {

using S = SnailNew::STATE;

class SnailWorld : public EnemyWorld {
 protected:
  static SnailNew* Snail(float x, float y = kGround + 0.2f, const char* name = "snail") {
    GameObject* t = Resources::Load("Prefabs/Enemies/snail");
    EXPECT_NE(t, nullptr);
    if (!t) return nullptr;
    GameObject* g = Instantiate(t, Vector3{x, y, 0});
    g->name = name;
    return g->GetComponent<SnailNew>();
  }
  static float X(const Component* c) { return c->transform().position().x; }
  // A withdrawn shell that stays put (its 4 s do not run out in the test).
  static void Withdrawn(SnailNew* s) {
    s->snailState = S::IDLE;
    s->totalHit = 1;
    s->timeCountDown = -100;
  }
  static void Sliding(SnailNew* s, float dir) {
    s->snailState = S::BOOST;
    s->totalHit = 0;
    if ((dir > 0) != (s->transform().localScale().x < 0)) s->SnailTurnBack();
  }
};

// A stomp withdraws it; the latch allows no second stomp until a control is pressed; 4 s later it
// walks again.
TEST_F(SnailWorld, AStompWithdrawsItForFourSecondsOnePressOneStomp) {
  Ground(-12, 12, kGround);
  SnailNew* s = Snail(0);
  s->moveSpeed = 0;
  HeroAt(0, kGround + 1.2f);
  Run(40);
  ASSERT_EQ(s->snailState, S::IDLE);
  EXPECT_EQ(s->totalHit, 1);
  EXPECT_TRUE(screen.gc->checkhitSnail);
  // He bounces and lands on it again without a press: the latch keeps the shell as it is.
  Run(90);
  EXPECT_EQ(s->snailState, S::IDLE);
  // Away from it (within 10), the shell comes out 4 s after the stomp.
  hero->transform().SetPosition({-9, kGround + 0.3f, 0});
  Run(FramesFor(2.5f));
  EXPECT_EQ(s->snailState, S::RUNNING);
  EXPECT_EQ(s->totalHit, 2);
  EXPECT_EQ(GameData::scores, 0) << "withdrawing gives nothing";
}

// A withdrawn shell touched from its front turns about and slides away; from behind it slides on.
TEST_F(SnailWorld, AKickSendsTheShellAwayFromTheHero) {
  struct Case {
    const char* what;
    float heroX;
    const char* button;
  };
  for (const Case c : {Case{"from the front (its left)", -1.5f, "right"}, Case{"from behind", 1.5f, "left"}}) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Ground(-12, 12, kGround);
    SnailNew* s = Snail(0);  // faces negative x
    Withdrawn(s);
    HeroAt(c.heroX);
    HoldButton(c.button, Time::frameCount + 2, Time::frameCount + 27);
    Run(30);
    ASSERT_EQ(s->snailState, S::BOOST);
    EXPECT_EQ(s->totalHit, 0);
    Run(10);
    const float away = c.heroX < 0 ? 1.f : -1.f;
    EXPECT_GT(s->rig2D->velocity().x * away, 4.f);
    EXPECT_FALSE(hero->playerDie->die);
  }
}

class Target : public ComponentOf<Target>, public SnailShellTarget {
 public:
  int hits = 0;
  void KilledBySnailShell() override { ++hits; }
};

// A sliding shell kills the walker, the hit-count enemy and the other snail in its way, keeps
// sliding, and turns only at the wall.
TEST_F(SnailWorld, ASlidingShellClearsItsWayAndTurnsAtTheWall) {
  Ground(-12, 12, kGround);
  GameObject* wall = Ground(4, 5, kGround + 1);
  wall->GetComponent<BoxCollider2D>()->SetSize({1, 2});
  // All within the 10 units around the hero in which the shell acts.
  HeroAt(-5);
  SnailNew* shell = Snail(-3);
  Sliding(shell, 1);
  Enemy* worm = Spawn("worm", -1);
  SnailNew* other = Snail(1);
  GameObject* base = GameObject::Create("bat");
  base->SetLayer(Enemy::kLayerLive);
  base->transform().SetPosition({2.5f, kGround + 0.2f, 0});
  base->AddComponent<BoxCollider2D>(Vector2{0.4f, 0.4f})->SetIsTrigger(true);
  auto* target = base->AddComponent<Target>();
  Run(FramesFor(1.8f));
  EXPECT_TRUE(worm->IsDead());
  EXPECT_EQ(EnemyReport::byCause["shell"], 2) << "the worm and the other snail";
  EXPECT_TRUE(other->IsDead());
  EXPECT_GE(target->hits, 1);
  EXPECT_EQ(shell->snailState, S::BOOST);
  EXPECT_LT(shell->rig2D->velocity().x, 0) << "back from the wall";
  EXPECT_LT(X(shell), 4);
}

TEST_F(SnailWorld, ItDiesByTheShieldTheFireballAndAMissingFloor) {
  struct Case {
    const char* what;
    const char* name;
    bool shield, ball, floor;
    const char* cause;
  };
  const Case cases[] = {
      {"a shielded hero walks into it", "snail", true, false, true, "shield"},
      {"a fireball", "snail", false, true, true, "fireball"},
      {"a fireball, but it is a turtle", "turtle_snail", false, true, true, nullptr},
      {"no floor under it", "snail", false, false, false, "fall"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Missions(1);
    Ground(-12, c.floor ? 12 : -3, kGround);
    GameData::playerHasSheild = c.shield;
    HeroAt(-2);
    SnailNew* s = Snail(0, kGround + (c.floor ? 0.2f : 3.f), c.name);
    const int killed = Killed();
    if (c.ball) {
      GameObject* ball = Instantiate(Resources::Load(TavloPlayerTemplate::kBulletPath), Vector3{-2, kGround + 0.3f, 0});
      ball->GetComponent<Rigidbody2D>()->SetVelocity({7, -2});
    }
    Run(c.shield ? 300 : 60);
    EXPECT_EQ(s->IsDead(), c.cause != nullptr);
    EXPECT_EQ(Bullet::Alive(), 0);
    if (c.cause) {
      EXPECT_EQ(EnemyReport::byCause[c.cause], 1);
      EXPECT_EQ(GameData::scores, 100);
      EXPECT_EQ(Killed(), killed + 1);
      EXPECT_TRUE(s->GetComponent<BoxCollider2D>()->isTrigger()) << "it drops out of the level";
    }
    EXPECT_FALSE(hero->playerDie->die);
  }
}

// The third stomp kills it; the dead shell is no block left standing: it drops out of the level.
TEST_F(SnailWorld, AStompOnTheSlidingShellKillsItAndItLeavesTheLevel) {
  Missions(1);
  Ground(-12, 12, kGround);
  HeroAt(0, kGround + 1.2f);
  SnailNew* s = Snail(0);
  Sliding(s, 1);
  s->turboMove = 0;
  Run(40);
  ASSERT_EQ(s->snailState, S::DIE);
  EXPECT_EQ(GameData::scores, 100);
  EXPECT_EQ(EnemyReport::byCause["stomp"], 1);
  Run(200);
  EXPECT_FALSE(s->gameObject()->activeSelf()) << "gone below the level";
}

}  // namespace
}  // namespace tavlo::test
