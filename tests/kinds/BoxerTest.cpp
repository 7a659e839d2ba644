// The boxer: its three hits, the blink after a stomp, its two phases and the fists.
#include "KindFixture.h"
#include "enemies/Boxer_Hand.h"
#include "enemies/EBoxer.h"
#include "engine/physics/BoxCollider2D.h"

namespace tavlo::test {
namespace {

class BoxerWorld : public KindWorld {
 protected:
  EBoxer* Boxer(float x) {
    GameObject* g = Make("boxer", {x, kGround + 0.1f, 0}, "mummies");
    return g ? g->GetComponent<EBoxer>() : nullptr;
  }
  static float X(const Component* c) { return c->transform().position().x; }
};

// Three hits kill it, fireballs or stomps; stomps during the blink do not count, fireballs do. The
// kill gives 100, the mission and the kill statistic once, at the end of its fade.
TEST_F(BoxerWorld, ThreeHitsKillItAndItCountsOnceAtTheEndOfItsFade) {
  struct Case {
    const char* what;
    int stomps, fireballs;
    bool dies;
  };
  for (const Case& c :
       {Case{"three fireballs", 0, 3, true}, Case{"a fireball and two stomps", 2, 1, true},
        Case{"two stomps in one blink and a fireball", -2, 1, false}, Case{"four fireballs at once", 0, 4, true}}) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Ground(-20, 20, kGround);
    HeroAt(-12);  // out of its reach
    EBoxer* b = Boxer(0);
    Run(2);
    const int left = MissionLeft(), killed = Killed();
    for (int i = 0; i < c.fireballs; ++i) b->OnBulletHit(*Fireball({0, kGround + 5, 0}), kTrigger);
    const int stomps = std::abs(c.stomps);
    for (int i = 0; i < stomps; ++i) {
      // The hero lands on its head: its probes find him above it in the air.
      hero->transform().SetPosition({0, kGround + 1.1f, 0});
      hero->rig2d->SetVelocity({0, -1});
      b->distanceWPlayer = 100;
      Run(2);
      hero->transform().SetPosition({-12, kGround + 0.3f, 0});
      b->distanceWPlayer = 6;
      if (c.stomps > 0) Run(FramesFor(1.5f));  // past the blink
    }
    Run(FramesFor(2));
    EXPECT_EQ(!b->gameObject()->activeSelf(), c.dies);
    EXPECT_EQ(GameData::scores, c.dies ? 100 : 0);
    EXPECT_EQ(left - MissionLeft(), c.dies ? 1 : 0);
    EXPECT_EQ(Killed() - killed, c.dies ? 1 : 0);
  }
}

TEST_F(BoxerWorld, TheBlinkLastsAboutOnePointFourSecondsAndLeavesItsPartsOnLayerSixteen) {
  Ground(-20, 20, kGround);
  HeroAt(-12);
  EBoxer* b = Boxer(0);
  Run(2);
  b->isBlink = true;
  b->Blink();
  Run(1);
  EXPECT_EQ(b->transform().GetChild(0)->gameObject()->layer(), 23);
  Run(FramesFor(1.3f));
  EXPECT_TRUE(b->isBlink);
  Run(FramesFor(0.2f));
  EXPECT_FALSE(b->isBlink);
  for (Transform* ch : b->transform().children()) EXPECT_EQ(ch->gameObject()->layer(), 16);
}

// Walking at the hero it turns crazy after 3 s of walking, fists out and faster, and back after 5 s.
TEST_F(BoxerWorld, ItWalksAtTheHeroAndTurnsCrazyForFiveSecondsAfterThree) {
  Ground(-40, 40, kGround);
  HeroAt(-5.5f);
  EBoxer* b = Boxer(0);
  for (int i = 0; i < 400; ++i) {
    hero->immotal = true;
    hero->transform().SetPosition({X(b) - 5.5f, kGround + 0.3f, 0});  // he keeps 5.5 ahead of it
    Run(1);
    const float t = static_cast<float>(i) / 60.f;
    if (t > 0.5f && t < 2.8f) {
      ASSERT_FALSE(b->isCrazy) << t;
      EXPECT_NEAR(b->rig->velocity().x, -1.5f, 0.15f) << t;  // the ground's friction takes a little
    }
    if (t > 3.3f && t < 6.5f) {
      ASSERT_TRUE(b->isCrazy) << t;
      EXPECT_NEAR(b->rig->velocity().x, -1.2f * GameData::playerSpeed, 0.3f) << t;
      EXPECT_TRUE(b->gLHand->activeSelf());
    }
  }
  for (int i = 0; i < 150; ++i) {
    hero->immotal = true;
    hero->transform().SetPosition({X(b) - 5.5f, kGround + 0.3f, 0});
    Run(1);
  }
  EXPECT_FALSE(b->isCrazy);
  EXPECT_FALSE(b->gRHand->activeSelf());
  EXPECT_NEAR(b->rig->velocity().x, -0.7f * GameData::playerSpeed, 0.15f) << "later normal phases at the hero's pace";
}

TEST_F(BoxerWorld, ItsFrontHurtsAndAShieldedTouchKillsIt) {
  struct Case {
    bool shield, big;
  };
  for (const Case& c : {Case{false, false}, Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.shield ? "shield" : c.big ? "big" : "small");
    TearDown();
    SetUp();
    Ground(-20, 20, kGround);
    HeroAt(0);
    Run(2);
    PowerUp(c.big, c.shield);
    EBoxer* b = Boxer(2);
    Run(FramesFor(3));
    EXPECT_EQ(hero->playerDie->die, !c.shield && !c.big);
    if (c.big) {
      EXPECT_FALSE(GameData::playerHasMush) << "shrunk";
    }
    EXPECT_EQ(b->isDie, c.shield);
  }
}

TEST_F(BoxerWorld, TheFistsHurtAHeroWithoutTheShield) {
  Ground(-20, 20, kGround);
  HeroAt(0);
  EBoxer* b = Boxer(8);
  Run(2);
  Boxer_Hand* hand = b->gLHand->GetComponent<Boxer_Hand>();
  GameData::playerHasSheild = true;
  hand->OnTriggerEnter2D(hero->GetComponent<BoxCollider2D>());
  EXPECT_FALSE(hero->playerDie->die) << "the shield";
  GameData::playerHasSheild = false;
  hand->OnTriggerEnter2D(hero->GetComponent<BoxCollider2D>());
  EXPECT_TRUE(hero->playerDie->die);
}

}  // namespace
}  // namespace tavlo::test
