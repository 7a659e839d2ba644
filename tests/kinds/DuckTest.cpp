// The duck: its distance keeping on whole numbers, its stones, and its touch.
#include "KindFixture.h"
#include "enemies/EDuck.h"
#include "enemies/EStoneFly.h"

namespace tavlo::test {
namespace {

class DuckWorld : public KindWorld {
 protected:
  EDuck* Duck(float x) {
    GameObject* g = Make("duck", {x, kGround + 0.1f, 0}, "mummies");
    return g ? g->GetComponent<EDuck>() : nullptr;
  }
  static int Stones() {
    int n = 0;
    for (auto& o : Engine::Get().objects())
      if (!o->isTemplate() && !o->isDestroyed() && o->GetComponent<EStoneFly>()) ++n;
    return n;
  }
};

// Keep-away 3.9: the hero 3.5 away truncates to the same 3 and the duck stands; nearer it backs off,
// farther it comes. It always faces him.
TEST_F(DuckWorld, ItKeepsItsDistanceOnWholeNumbers) {
  struct Case {
    float heroX;
    float vx;  // its velocity, the duck at 0
  };
  for (const Case& c : {Case{-3.5f, 0}, Case{-1.5f, 1}, Case{-5.5f, -1}, Case{3.5f, 0}, Case{1.5f, -1}}) {
    SCOPED_TRACE(c.heroX);
    TearDown();
    SetUp();
    Ground(-20, 20, kGround);
    HeroAt(c.heroX);
    EDuck* d = Duck(0);
    d->distanceWPlayer = 3.9f;
    for (int i = 0; i < 12; ++i) {
      hero->transform().SetPosition({c.heroX, kGround + 0.3f, 0});
      hero->immotal = true;
      Run(1);
      d->transform().SetPosition({0, d->transform().position().y, 0});  // held at 0
    }
    EXPECT_NEAR(d->rig->velocity().x, c.vx, 0.15f);  // the ground's friction takes a little
    EXPECT_EQ(d->transform().localScale().x, c.heroX < 0 ? 1 : -1) << "facing him";
  }
}

TEST_F(DuckWorld, EveryFourSecondsItThrowsAStoneAtTheHero) {
  Ground(-20, 20, kGround);
  HeroAt(-4);
  EDuck* d = Duck(0);
  (void)d;
  for (int i = 0; i < FramesFor(3.9f); ++i) {
    hero->immotal = true;
    Run(1);
  }
  EXPECT_EQ(Stones(), 0);
  for (int i = 0; i < FramesFor(0.6f); ++i) {
    hero->immotal = true;
    Run(1);
  }
  EXPECT_EQ(Stones(), 1) << "0.5 s before its attack ends";
  for (int i = 0; i < FramesFor(4); ++i) {
    hero->immotal = true;
    Run(1);
  }
  EXPECT_EQ(Stones(), 2);
}

TEST_F(DuckWorld, AStompKillsItAndItHangsWhileItFades) {
  Ground(-20, 20, kGround);
  HeroAt(-6);
  EDuck* d = Duck(0);
  Run(2);
  hero->transform().SetPosition({0, kGround + 1.3f, 0});
  hero->rig2d->SetVelocity({0, -1});
  const int killed = Killed(), left = MissionLeft();
  Run(4);
  EXPECT_TRUE(d->isDie);
  EXPECT_GT(hero->rig2d->velocity().y, 3) << "bounced";
  EXPECT_EQ(GameData::scores, 100);
  EXPECT_EQ(Killed() - killed, 1);
  EXPECT_EQ(left - MissionLeft(), 1);
  EXPECT_EQ(d->rig->gravityScale(), 0);
  Run(60);
  EXPECT_FALSE(d->gameObject()->activeSelf()) << "faded";
}

}  // namespace
}  // namespace tavlo::test
