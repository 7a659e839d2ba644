// The flying turtle: its drops, its shared notice of the hero, its deaths, and a finish behind the start.
#include "KindFixture.h"
#include "enemies/EWormCopy.h"
#include "enemies/FlyTurtle.h"
#include "enemies/SnailNew.h"
#include "engine/physics/BoxCollider2D.h"

namespace tavlo::test {
namespace {

// Sets flying turtles over flat ground and checks how they divide the way to the finish, when they
// drop worms, how they come for the hero and what kills them. Each test puts down the ground, the
// hero and the finish before the turtle, then steps frames with Run. The notice of the hero is a
// flag on GameData, not on one turtle, so one turtle's sighting moves another.
class TurtleWorld : public KindWorld {
 protected:
  static GameObject* Finish(float x) {
    GameObject* f = GameObject::Create("finish");
    f->tag = "finish";
    f->transform().SetPosition({x, kGround, 0});
    return f;
  }
  FlyTurtle* Turtle(float x, float y = kGround + 3) {
    GameObject* g = Make("fly_turtle", {x, y, 0}, "mummies");
    return g ? g->GetComponent<FlyTurtle>() : nullptr;
  }
  static int Drops() {
    int n = 0;
    for (auto& o : Engine::Get().objects())
      if (!o->isTemplate() && !o->isDestroyed() && o->GetComponent<EWormCopy>()) ++n;
    return n;
  }
};

TEST_F(TurtleWorld, AFinishLeftOfTheStartLeavesTheTenSpareStretches) {
  for (float finish : {60.f, -60.f}) {
    SCOPED_TRACE(finish);
    TearDown();
    SetUp();
    Ground(-20, 20, kGround);
    HeroAt(0);
    Finish(finish);
    FlyTurtle* t = Turtle(5);
    Run(2);
    // The turtle starts at 5. A finish at 60 gives 20 stretches and 20 + 10 = 30 entries; one at
    // -60 gives no stretches, and the 10 spare entries remain.
    EXPECT_EQ(t->segmentCount, finish > 0 ? 20 : 0);
    EXPECT_EQ(t->dropEnemy.size(), finish > 0 ? 30u : 10u);
  }
}

// Hovering by the hero it stays in one stretch: one drop after 5 s, and no second there.
TEST_F(TurtleWorld, OneDropAStretchAndNoneSoonerThanFiveSeconds) {
  Ground(-20, 20, kGround);
  HeroAt(0);
  Finish(60);
  FlyTurtle* t = Turtle(1);
  Run(FramesFor(4.8f));
  EXPECT_EQ(Drops(), 0);
  Run(FramesFor(0.4f));
  EXPECT_EQ(Drops(), 1);
  EXPECT_NEAR(t->rb->velocity().x, 0, 0.01f) << "within 2 of the hero it hovers";
  // Six more seconds outlast the five-second wait, so only the unchanged stretch can hold back a
  // second drop.
  Run(FramesFor(6));
  EXPECT_EQ(Drops(), 1) << "the same stretch";
}

TEST_F(TurtleWorld, OnceOneTurtleNoticedTheHeroEveryTurtleFollowsHim) {
  Ground(-40, 40, kGround);
  HeroAt(0);
  Finish(60);
  // The far turtle runs alone first, which shows it at rest before the one at 5 raises the shared
  // notice.
  FlyTurtle* far = Turtle(30);
  Run(30);
  EXPECT_NEAR(far->rb->velocity().x, 0, 0.01f) << "30 away, nothing noticed yet";
  Turtle(5);
  Run(30);
  EXPECT_TRUE(GameData::hasDetectDropMush);
  EXPECT_LT(far->rb->velocity().x, -0.5f) << "it comes";
}

TEST_F(TurtleWorld, AStompKillsItAndBouncesTheHeroAndTheDeadTurtleFallsAwayForGood) {
  Ground(-20, 20, kGround);
  HeroAt(0);
  Finish(60);
  FlyTurtle* t = Turtle(0, kGround + 1);
  Ref<GameObject> g = t->gameObject();
  hero->transform().SetPosition({0, kGround + 2.1f, 0});
  hero->rig2d->SetVelocity({0, -2});
  const int killed = Killed(), left = MissionLeft();
  Run(6);
  ASSERT_TRUE(t->IsDead());
  EXPECT_GT(hero->rig2d->velocity().y, 3) << "bounced";
  EXPECT_EQ(GameData::scores, 100);
  EXPECT_EQ(Killed() - killed, 1);
  EXPECT_EQ(left - MissionLeft(), 1);
  // Dead, it neither follows nor drops though the notice stands, and it is gone below the level.
  EXPECT_TRUE(GameData::hasDetectDropMush);
  // Counted after the death, so worms dropped earlier do not matter; the 6 s that follow are
  // longer than one drop wait.
  const int drops = Drops();
  Run(FramesFor(6));
  EXPECT_EQ(Drops(), drops);
  EXPECT_FALSE(g && g->activeSelf()) << "switched off below the level";
}

TEST_F(TurtleWorld, AShieldedTouchKillsItEvenWhenTheHeroIsImmortal) {
  Ground(-20, 20, kGround);
  HeroAt(0);
  Finish(60);
  FlyTurtle* t = Turtle(8);
  Run(2);
  hero->immotal = true;
  t->OnTriggerEnter2D(hero->GetComponent<BoxCollider2D>());
  EXPECT_FALSE(t->IsDead()) << "immortal and no shield: passes through";
  // The hero stays immortal here, so the shield alone makes the difference between the two
  // touches.
  GameData::playerHasSheild = true;
  t->OnTriggerEnter2D(hero->GetComponent<BoxCollider2D>());
  EXPECT_TRUE(t->IsDead());
  EXPECT_EQ(GameData::scores, 100);
}

}  // namespace
}  // namespace tavlo::test
