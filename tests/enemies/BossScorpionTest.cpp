// The scorpion boss in a walled arena: its turns, its charge at every third turn and when it walks.
#include <cmath>

#include "BossFixture.h"
#include "enemies/bosses/BossScropion.h"
#include "engine/core/Time.h"

namespace tavlo::test {
namespace {

// Places the scorpion between two walls and steps the game in small runs, reading its state,
// facing, speed and current animation after each run. Every test puts the hero down first, spawns
// the boss through Arena and then calls EnterArena to begin the fight. The hero's x matters as
// much as the walls, because the boss walks before its first charge only when he is near enough.
class Scorpion : public BossWorld {
 protected:
  static constexpr float kLeftWall = 48, kRightWall = 60;  // inner faces

  // Ground, a two-high wall on each side of the arena, and the scorpion facing left at x.
  BossScropion* Arena(float x, const char* leftTag = "TiledPhysic") {
    Ground(20, 80, kGround);
    // Wall takes the left edge of a box one unit wide, so this one spans 47 to 48 and its inner
    // face lies on kLeftWall. The right wall starts at 60 and needs no shift.
    Wall(kLeftWall - 1, leftTag);
    Wall(kRightWall, "TiledPhysic");
    return FromTemplate("boss_scorpion", {x, kGround + 0.63f, 0})->GetComponent<BossScropion>();
  }
  static void Wall(float x0, const char* tag) {
    GameObject* g = GameObject::Create("wall");
    g->tag = tag;
    g->SetLayer(Physics2D::NameToLayer("Map"));
    g->transform().SetPosition({x0 + 0.5f, kGround + 1, 0});
    g->AddComponent<BoxCollider2D>(Vector2{1, 2});
  }
  static float Facing(const BossBase* b) { return b->transform().localScale().x; }
  static float Speed(const BossBase* b) { return std::fabs(b->rig->velocity().x); }
  static std::string Anim(const BossBase* b) {
    TrackEntry* e = b->sAnim->GetCurrent(0);
    // An empty track gives an empty name, so a comparison fails cleanly instead of reading through
    // null.
    return e ? e->animationName : "";
  }
};

TEST_F(Scorpion, TurnsAtWallsAndChargesForTwoSecondsAtEveryThirdTurn) {
  HeroAt(44);  // outside the arena, within 15 units of all of it
  BossScropion* s = Arena(53);
  EnterArena();
  Run(2);
  int turns = 0, chargeFrames = 0;
  float facing = Facing(s), chargeSpeed = 0;
  // The cap of 30 seconds ends the loop if the boss stops turning. At 2.5 units a second the
  // 12-unit arena takes under 5 seconds to cross, so three turns fit easily.
  for (int f = 0; f < 60 * 30 && turns < 3; ++f) {
    Run(1);
    if (Facing(s) != facing) {
      ++turns;
      facing = Facing(s);
      if (turns < 3) {
        EXPECT_NE(s->state, BossBase::StateBoss::attack) << "turns 1 and 2 only turn it";
        EXPECT_EQ(Anim(s), "run");
      }
    }
  }
  ASSERT_EQ(turns, 3);
  EXPECT_EQ(s->state, BossBase::StateBoss::attack);
  EXPECT_EQ(Anim(s), "attack");
  while (s->state == BossBase::StateBoss::attack && chargeFrames < 600) {
    Run(1);
    ++chargeFrames;
    // The state is read again after the step, so the frame that ends the charge adds no speed.
    if (s->state == BossBase::StateBoss::attack) chargeSpeed = std::max(chargeSpeed, Speed(s));
  }
  EXPECT_NEAR(chargeSpeed, 2.5f * 1.5f, 0.05f) << "one and a half times its speed";
  EXPECT_NEAR(chargeFrames * Time::kFrameStep, 2.0, 2 * Time::kFrameStep);
  EXPECT_EQ(s->state, BossBase::StateBoss::move);
  Run(3);
  EXPECT_EQ(Anim(s), "run");
  EXPECT_NEAR(Speed(s), 2.5f, 0.05f);
  EXPECT_EQ(s->countFlipBoss, 0) << "the count starts again";

  // From now on it walks even with the hero far away.
  hero->transform().SetPosition({22, kGround + 0.3f, 0});
  Run(2);
  const float x = s->transform().position().x;
  Run(60);
  // A second at 2.5 units covers about 2.5, so 1 leaves a margin.
  EXPECT_GT(std::fabs(s->transform().position().x - x), 1.f);
}

TEST_F(Scorpion, AWallTaggedWithBlockDoesNotTurnIt) {
  HeroAt(44);
  BossScropion* s = Arena(51, "XBlock");
  EnterArena();
  // The wall is 3 units away, about 1.2 seconds of walking; the rest of the time it pushes against
  // it.
  Run(60 * 3);
  EXPECT_EQ(Facing(s), 1) << "still facing left, pressed against the wall";
  EXPECT_LT(s->transform().position().x, kLeftWall + 1.2f);
  EXPECT_EQ(s->countFlipBoss, 0);
}

TEST_F(Scorpion, BeforeItsFirstChargeItWalksOnlyWithinFifteenUnitsOfTheHero) {
  HeroAt(30);  // 23 units away
  BossScropion* s = Arena(53);
  EnterArena();
  Run(60 * 2);
  EXPECT_TRUE(s->checkMeetPlayer);
  EXPECT_NEAR(s->transform().position().x, 53, 0.01f);
  EXPECT_EQ(Anim(s), "idle") << "the skeleton's own first animation: nothing set before the first move";
  // Now 13 units away, inside the limit of 15. Half a second of walking takes the boss to about
  // 51.75.
  hero->transform().SetPosition({40, kGround + 0.3f, 0});
  Run(30);
  EXPECT_LT(s->transform().position().x, 52.5f);
}

}  // namespace
}  // namespace tavlo::test
