// The hero's fireball: its hops, what each kind it meets does with it, and its end.
#include <memory>

#include "EnemyFixture.h"
#include "core/EventDispatcher.h"
#include "core/EventID.h"
#include "enemies/Bird.h"
#include "enemies/Bullet.h"
#include "enemies/BulletHitTarget.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "hero/TavloPlayerTemplate.h"
#include "level/BonusBlock.h"

namespace tavlo::test {
namespace {

class BulletWorld : public EnemyWorld {
 protected:
  // A fireball from the hero's template, flying as a throw launches it.
  static Bullet* Ball(float x, float y, float vx = 7) {
    GameObject* t = Resources::Load(TavloPlayerTemplate::kBulletPath);
    EXPECT_NE(t, nullptr);
    if (!t) return nullptr;
    GameObject* g = Instantiate(t, Vector3{x, y, 0});
    g->GetComponent<Rigidbody2D>()->SetVelocity({vx, -2});
    return g->GetComponent<Bullet>();
  }
  // A bare object on the default layer with a trigger box: a sea mine, a cactus, a boss part.
  static GameObject* Thing(const char* name, const char* tag, float x, float y, bool trigger = true) {
    GameObject* g = GameObject::Create(name);
    g->tag = tag;
    g->transform().SetPosition({x, y, 0});
    g->AddComponent<BoxCollider2D>(Vector2{0.6f, 0.6f})->SetIsTrigger(trigger);
    g->AddComponent<Animator>("sea_bomb");
    return g;
  }
};

// Each kind a fireball meets on the ground: who dies, the points, the missions it counts (level 1
// counts worms), and that the ball is gone after the hit.
TEST_F(BulletWorld, TheContactTableDecidesWhoDiesAndWhatItGives) {
  struct Case {
    const char* what;
    const char* kind;
    float lift;
    bool bulletBack, turtleWithoutSnail;
    bool dies;
    float score;
    int mission;
  };
  const Case cases[] = {
      {"a walker is knocked off", "worm", 0.31f, false, false, true, 100, 1},
      {"a bird dies and the trigger gives 100", "bird", 0.6f, false, false, true, 100, 0},
      {"a spider loses one hit: 100 for the hit, 100 for the trigger", "spider", 0.6f, false, false, false, 200, 0},
      {"isBulletBack stops the ball unharmed", "worm", 0.31f, true, false, false, 0, 0},
      {"a shelled walker with its Snail dies", "turtle", 0.31f, false, false, true, 100, 0},
      {"a turtle without a Snail survives", "worm", 0.31f, false, true, false, 0, 0},
      {"a frog dies for 100 and counts once", "frog", 0.31f, false, false, true, 100, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Missions(1);
    Ground(-10, 20, kGround);
    HeroAt(-8);
    Enemy* e = Spawn(c.kind, 3, kGround, c.lift);
    ASSERT_NE(e, nullptr);
    e->isBulletBack = c.bulletBack;
    e->isTurtle = e->isTurtle || c.turtleWithoutSnail;
    // Named as the mission's kind, so the frog's own count shows.
    if (c.kind == std::string("frog")) e->gameObject()->name = "worm";
    e->canMove = false;
    if (Bird* b = e->GetComponent<Bird>()) b->SetEnabled(false);
    const int m = GameData::totalM2;
    Ball(0, kGround + 0.4f);
    Run(60);
    EXPECT_EQ(e->IsDead(), c.dies);
    EXPECT_EQ(GameData::scores, c.score);
    EXPECT_EQ(m - GameData::totalM2, c.mission);
    EXPECT_EQ(Bullet::Alive(), 0) << "the ball is gone after its hit";
    if (c.kind == std::string("spider")) {
      EXPECT_EQ(e->totalHit, 1);
    }
    if (c.dies) {
      EXPECT_EQ(EnemyReport::byCause["fireball"], 1);
    }
  }
}

// The hop: a push on every step that finds the floor within 0.12 below, along the hero's facing of
// the moment, never off a bonus block.
TEST_F(BulletWorld, ItHopsAlongTheFloorButNotOffABonusBlock) {
  Ground(-10, 40, kGround);
  HeroAt(-8);
  Ref<Bullet> ball = Ball(-6, kGround + 0.4f);
  float top = kGround, bottom = 99;
  bool wentUp = false;
  for (int i = 0; i < 90; ++i) {
    Run(1);
    ASSERT_TRUE(ball) << "frame " << i;
    const float y = ball->transform().position().y;
    if (i > 20) top = std::max(top, y), bottom = std::min(bottom, y);
    wentUp = wentUp || ball->rig->velocity().y > 0;
  }
  EXPECT_TRUE(wentUp);
  EXPECT_GT(top - bottom, 0.2f) << "it hops";
  EXPECT_LT(top, kGround + 1.5f);

  // The hero turns round: the next hop pushes the ball back a little.
  const float vx = ball->rig->velocity().x;
  Vector3 s = hero->transform().localScale();
  hero->transform().SetLocalScale({-s.x, s.y, s.z});
  Run(90);
  EXPECT_LT(ball->rig->velocity().x, vx);

  TearDown();
  SetUp();
  // The hero stands on plain ground: his touch would bump the block.
  Ground(-10, -7, kGround);
  GameObject* block = Ground(-7, 40, kGround, "Bonus");
  block->AddComponent<BonusBlock>();
  HeroAt(-9);
  Ref<Bullet> onBlock = Ball(-6, kGround + 0.4f);
  for (int i = 0; i < 70; ++i) {
    Run(1);
    ASSERT_TRUE(onBlock) << "frame " << i;
    if (i < 10) continue;
    EXPECT_LE(onBlock->rig->velocity().y, 0.01f) << "frame " << i;
  }
}

TEST_F(BulletWorld, SeaMinesCactiAndBordersEndIt) {
  struct Case {
    const char* name;
    const char* tag;
    bool trigger;
    float score;
    bool thingGone;
  };
  const Case cases[] = {
      {"sea_bomb", "Untagged", true, 100, true},    // trigger: scored and removed
      {"sea_bomb", "Untagged", false, 100, false},  // collision: scored, it only explodes
      {"cactus", "cactus", true, 100, true},       {"boxRight", "CameraBorder", false, 0, false},
      {"pipe", "trunk", false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.trigger ? " trigger" : " collision"));
    TearDown();
    SetUp();
    Ground(-10, 20, kGround);
    HeroAt(-8);
    Ref<GameObject> thing = Thing(c.name, c.tag, 2, kGround + 0.3f, c.trigger);
    Ball(0, kGround + 0.3f);
    Run(40);
    EXPECT_EQ(GameData::scores, c.score);
    EXPECT_EQ(Bullet::Alive(), 0);
    EXPECT_EQ(thing.get() == nullptr, c.thingGone);
  }
}

TEST_F(BulletWorld, ABossPartHearsEveryHit) {
  Ground(-10, 20, kGround);
  HeroAt(-8);
  int hurt = 0;
  GameObject* boss = Thing("boss", "BOSS", 3, kGround + 0.3f, false);
  EventDispatcherExtension::RegisterListener(boss->GetComponent<Animator>(), EventID::HurtBoss,
                                             [&hurt](const std::any&) { ++hurt; });
  Ball(0, kGround + 0.3f);
  Run(40);
  Ball(0, kGround + 0.3f);
  Run(40);
  EXPECT_EQ(hurt, 2);
}

// A kind with rules of its own answers through BulletHitTarget: asked once per contact, in rank order.
class Taker : public ComponentOf<Taker>, public BulletHitTarget {
 public:
  int triggers = 0, collisions = 0;
  bool answer = true;
  Rank bulletRank() const override { return Rank::Other; }
  bool OnBulletHit(Bullet& ball, BulletContact contact) override {
    (contact == BulletContact::Trigger ? triggers : collisions) += 1;
    ball.SafeRemove();
    return answer;
  }
};

TEST_F(BulletWorld, OtherKindsJoinThroughTheirTarget) {
  Ground(-10, 20, kGround);
  HeroAt(-8);
  GameObject* g = Thing("ghost", "Untagged", 3, kGround + 0.3f, true);
  auto* taker = g->AddComponent<Taker>();
  Ball(0, kGround + 0.3f);
  Run(40);
  EXPECT_EQ(taker->triggers, 1);
  EXPECT_EQ(taker->collisions, 0);
  EXPECT_EQ(Bullet::Alive(), 0) << "removed 0.1 s later";
}

// A ball thrown over a pit is not left falling for ever.
TEST_F(BulletWorld, ABallThatFallsIntoAPitIsGone) {
  Ground(-10, 0, kGround);
  HeroAt(-8);
  Ball(-1, kGround + 0.3f);
  Run(20);
  EXPECT_EQ(Bullet::Alive(), 1);
  Run(200);
  EXPECT_EQ(Bullet::Alive(), 0);
}

}  // namespace
}  // namespace tavlo::test
