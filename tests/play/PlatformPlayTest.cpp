// Platforms and movers in the movers and yielding arenas: what each does, and what the hero riding
// or standing on it gets.
#include <cmath>
#include <functional>

#include "ObjectsFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "level/Box.h"
#include "level/Collapsed.h"
#include "level/MotorNormal.h"
#include "level/MovingPlatform.h"
#include "level/MyController.h"
#include "level/PlatformMutil.h"
#include "level/RotateMotor.h"
#include "level/StandDestroyBlock.h"
#include "level/Zigzag.h"
#include "level/pHorizontal.h"

namespace tavlo::test {
namespace {

constexpr float kTop = 0.1875f;  // a platform's top above its centre

// ---- Riders: the hero stays on every mover through a full cycle ----

struct Ride {
  const char* arena;
  const char* object;   // the placed object
  const char* carrier;  // the platform he stands on, below it ("" = the object itself)
  bool parented;        // carried as its child (the rider rule) or only standing on it
  double seconds;       // one full cycle at the template's speed
  float top;            // the surface's height above the carrier's centre
};

class Rider : public ObjectsPlay, public ::testing::WithParamInterface<Ride> {};

TEST_P(Rider, StaysOnThroughAFullCycle) {
  const Ride& r = GetParam();
  OpenArena(r.arena);
  GameObject* object = Placed(r.object);
  ASSERT_TRUE(object);
  Transform* carrier = *r.carrier ? object->transform().Find(r.carrier) : &object->transform();
  ASSERT_TRUE(carrier) << r.carrier;
  const Vector3 start = carrier->position();
  DropOn(start.x, start.y + 1.2f, 0);
  ASSERT_TRUE(RunUntil([&] { return r.parented ? HeroParent() == carrier : hero()->grounded; }, 60)) << r.object;
  float minY = start.y, maxY = start.y, minX = start.x, maxX = start.x;
  const int frames = static_cast<int>(r.seconds / Time::kFrameStep);
  for (int i = 0; i < frames; ++i) {
    Frames(1);
    const Vector3 c = carrier->position();
    const Vector3 h = Pos();
    minY = std::min(minY, c.y), maxY = std::max(maxY, c.y), minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
    ASSERT_LT(std::fabs(h.x - c.x), 1.6f) << r.object << " frame " << i;
    ASSERT_GT(h.y - (c.y + r.top), -0.05f) << r.object << " frame " << i << ": through the platform";
    ASSERT_LT(h.y - (c.y + r.top), 0.6f) << r.object << " frame " << i << ": off the platform";
    if (r.parented) {
      ASSERT_EQ(HeroParent(), carrier) << r.object << " frame " << i;
    }
  }
  EXPECT_NE(hero()->playerState, TavloPlayerController::PlayerState::DIE);
  // It did move through its cycle with him.
  EXPECT_GT((maxY - minY) + (maxX - minX), 0.9f) << r.object;
}

INSTANTIATE_TEST_SUITE_P(
    Movers, Rider,
    ::testing::Values(Ride{"movers", "MovingPlatformVertical", "", true, 5.4, kTop},  // 4 up and back at 1.5..2
                      Ride{"movers", "pHorizontal", "", true, 6.1, kTop},             // 3 each side at 2
                      Ride{"movers", "Zigzag", "", true, 4.0, kTop},                  // 4.5 up and back at 3.5
                      Ride{"movers", "PlatformMutilDown", "column/platform0", true, 8.1, kTop},  // 4 wraps
                      Ride{"movers", "PlatformMutilUp", "column/platform3", false, 6.0, kTop},   // up to its wrap
                      Ride{"movers", "RotateMotor", "motor1", true, 14.5, kTop},                 // 360 at 25/s
                      Ride{"yielding", "BoxUp", "", false, 4.2, 0.5f}),                          // rest, out, back
    [](const auto& info) { return std::string(info.param.object); });

TEST_F(ObjectsPlay, AJumpOffEndsTheCarryAndSteppingOffLeavesHimARootObject) {
  OpenArena("movers");
  GameObject* lift = Placed("MovingPlatformVertical");
  DropOn(10, 5.2f, 30);
  ASSERT_EQ(HeroParent(), &lift->transform());
  KeysFromNow({{0, "key Right down"}, {80, "key Right up"}});
  Frames(100);
  EXPECT_GT(Pos().x, 12);
  EXPECT_EQ(HeroParent(), nullptr);

  GameObject* shuttle = Placed("pHorizontal");
  DropOn(85, 5.2f, 40);
  ASSERT_EQ(HeroParent(), &shuttle->transform());
  KeysFromNow({{0, "key Space down"}, {12, "key Space up"}});
  Frames(6);
  EXPECT_EQ(HeroParent(), nullptr);  // off once the contact has ended
  const float heroX = Pos().x, shuttleX = shuttle->transform().position().x;
  Frames(10);
  // He keeps his own velocity (none sideways): the shuttle goes on without him.
  EXPECT_GT(std::fabs(shuttle->transform().position().x - shuttleX), 0.25f);
  EXPECT_NEAR(Pos().x, heroX, 0.05f);
  EXPECT_GT(Pos().y, 5.2f);
}

// ---- What each mover does ----

TEST_F(ObjectsPlay, TheHorizontalPlatformStepsAFixedAmountPerFrameAndHoldsWhilePaused) {
  OpenArena("movers");
  GameObject* p = Placed("MovingPlatformHorizontal");
  hero()->transform().SetPosition({33, 2.5f, 0});
  Frames(2);
  const float x0 = p->transform().position().x;
  Frames(60);
  EXPECT_NEAR(p->transform().position().x - x0, 60 * 0.025f, 1e-3f);  // 1.5 per second at 60 frames
  Time::timeScale = 0;
  Frames(30);
  EXPECT_NEAR(p->transform().position().x - x0, 60 * 0.025f, 1e-3f);
  Time::timeScale = 1;
  // At its far x (posX 41) it turns back.
  Frames(240);
  EXPECT_NEAR(p->transform().position().x, 41 - (300 - 240) * 0.025f, 0.03f);
}

TEST_F(ObjectsPlay, MoversWaitForTheHeroAndSwitchOffWhenLeftBehind) {
  OpenArena("movers");
  GameObject* v = Placed("MovingPlatformVertical");
  auto* still = Part<pHorizontal>("still");
  const float y0 = v->transform().position().y;
  hero()->transform().SetPosition({30, 2.5f, 0});  // 20 away: it waits
  Frames(30);
  EXPECT_FLOAT_EQ(v->transform().position().y, y0);
  EXPECT_FALSE(v->activeSelf());  // more than 8 to its right: switched off for good
  // A shuttle of kind "none" never moves, even with the hero on it.
  DropOn(205, 5.2f, 120);
  EXPECT_FLOAT_EQ(still->transform().position().x, 205);
}

TEST_F(ObjectsPlay, AGravityPlatformFallsAFterItIsTouchedEvenWhenHeJumpsAway) {
  OpenArena("movers");
  GameObject* p = Placed("MovingPlatformGravity");
  auto* rb = p->GetComponent<Rigidbody2D>();
  DropOn(60, 4.8f, 1);  // over a gap in the floor
  ASSERT_TRUE(RunUntil([&] { return p->GetComponent<MovingPlatform>()->isStay; }, 30));
  KeysFromNow({{0, "key Space down"}, {8, "key Space up"}});
  Frames(16);  // 0.27 s
  EXPECT_TRUE(rb->isKinematic());
  Frames(6);  // past 0.35 s
  EXPECT_FALSE(rb->isKinematic());
  EXPECT_FLOAT_EQ(rb->gravityScale(), 2);
  const float y = p->transform().position().y;
  Frames(20);
  EXPECT_LT(p->transform().position().y, y - 0.3f);
  hero()->transform().SetPosition({55, 2.5f, 0});
  // Fallen out of the level it is gone.
  Seconds(3);
  EXPECT_FALSE(p->activeSelf());
}

TEST_F(ObjectsPlay, AZigzagHeadsForItsSecondPointAndRetracesFromTheTop) {
  OpenArena("movers");
  GameObject* z = Placed("Zigzag");
  hero()->transform().SetPosition({106, 2.5f, 0});
  Frames(10);
  const Vector3 p = z->transform().position();
  EXPECT_LT(p.x, 110);  // not isLeft: the second point is (-1, +1.5)
  EXPECT_GT(p.y, 4);
  float top = 0;
  for (int i = 0; i < 140; ++i) {
    Frames(1);
    top = std::max(top, z->transform().position().y);
  }
  EXPECT_NEAR(top, 4 + 4.5f, 1e-3f);
  EXPECT_LT(z->transform().position().y, 8.4f);  // on its way down again
}

TEST_F(ObjectsPlay, TheDownColumnLightensTheHeroWhileHeRidesAndTheWrapKeepsTheSpacing) {
  OpenArena("movers");
  GameObject* holder = Placed("PlatformMutilDown");
  auto* column = holder->GetComponentInChildren<PlatformMutil>();
  ASSERT_TRUE(column);
  DropOn(135, 13.2f, 30);
  EXPECT_FLOAT_EQ(body()->gravityScale(), 1.5f);
  Seconds(5);
  // Four platforms, always 3 apart: the wrap puts the lowest, 1 under where it started, back 2 above
  // the top one's start.
  std::vector<float> ys;
  for (auto& p : column->posPlatform) ys.push_back(p->position().y);
  std::sort(ys.begin(), ys.end());
  for (size_t i = 1; i < ys.size(); ++i) EXPECT_NEAR(ys[i] - ys[i - 1], 3, 0.15f);
  EXPECT_LE(ys.back(), 14.01f);
  EXPECT_GT(ys.front(), 1.95f);
  hero()->transform().SetParent(nullptr);
  hero()->transform().SetPosition({128, 2.5f, 0});
  Frames(10);
  EXPECT_FLOAT_EQ(body()->gravityScale(), 3);
}

TEST_F(ObjectsPlay, TheWheelTurnsHalfADegreePerStepNearTheCameraWithItsPlatformsLevel) {
  OpenArena("movers");
  GameObject* w = Placed("RotateMotor");
  hero()->transform().SetPosition({185, 2.5f, 0});
  Seconds(1);
  const float a0 = w->transform().localEulerZ();
  Frames(60);  // 1 s: 50 physics steps
  EXPECT_NEAR(w->transform().localEulerZ() - a0, 25, 0.6f);
  EXPECT_NEAR(w->transform().Find("motor2")->eulerZ(), 0, 1e-3f);
}

TEST_F(ObjectsPlay, TheSeeSawTiltsToTheHerosSideKeepsItAndSwapsHisMaterial) {
  OpenArena("yielding");
  GameObject* s = Placed("MotorNormal");
  DropOn(9, 5, 12);  // on its left half (he slides off the slope soon after)
  EXPECT_TRUE(s->GetComponent<MotorNormal>()->isStay);
  EXPECT_EQ(hero()->_boxCollision->sharedMaterial(), hero()->pmStayMotor);
  const float tilt = s->transform().localEulerZ();
  EXPECT_GT(tilt, 10);
  EXPECT_LE(tilt, 30);
  hero()->transform().SetPosition({16, 2.5f, 0});
  Frames(20);
  EXPECT_FALSE(s->GetComponent<MotorNormal>()->isStay);
  EXPECT_EQ(hero()->_boxCollision->sharedMaterial(), hero()->pmCurmaterial);
  EXPECT_NEAR(s->transform().localEulerZ(), tilt, 2);  // keeps its last tilt
}

TEST_F(ObjectsPlay, TheRotatingBarTurnsSpeedTimesTheStepLengthPerFrame) {
  OpenArena("yielding");
  auto* bar = Part<MyController>("MyController");
  auto* rb = bar->GetComponent<Rigidbody2D>();
  Frames(2);
  const float a0 = bar->transform().eulerZ();
  EXPECT_TRUE(rb->isKinematic());
  Frames(60);
  EXPECT_NEAR(bar->transform().eulerZ() - a0, 60 * 60 * 0.02f, 0.01f);  // 72 degrees a second at 60 frames
}

TEST_F(ObjectsPlay, TheBridgeSwingsDownOnceLandedOnFromAbove) {
  OpenArena("yielding");
  GameObject* b = Placed("Collapsed");
  auto* rb = b->GetComponent<Rigidbody2D>();
  Frames(5);
  EXPECT_TRUE(rb->isKinematic());
  DropOn(50.5f, 5.5f, 40);
  EXPECT_FALSE(rb->isKinematic());
  EXPECT_TRUE(b->GetComponent<HingeJoint2D>()->enabled());
  Seconds(1.2);
  EXPECT_FLOAT_EQ(rb->angularDrag(), 10);
  EXPECT_LT(b->transform().eulerZ(), -20);  // hinged at its left end, it hangs down to the right
  EXPECT_TRUE(b->activeInHierarchy());      // what falls stays seen: no unseen solid is left
}

TEST_F(ObjectsPlay, ACrumblingBlockCountsOnlyTheTimeStoodOnIt) {
  OpenArena("yielding");
  GameObject* b = Placed("StandDestroyBlock");
  auto* block = b->GetComponent<StandDestroyBlock>();
  auto* sr = b->GetComponent<SpriteRenderer>();
  DropOn(70, 3.9f, 0);
  ASSERT_TRUE(RunUntil([&] { return block->timeChange > 0; }, 30));
  Seconds(0.5);
  EXPECT_NEAR(block->timeChange, 0.5f, 0.05f);
  EXPECT_EQ(sr->sprite, Sprites::Get("crumble_block2"));
  hero()->transform().SetPosition({75, 2.5f, 0});
  Seconds(1);
  EXPECT_NEAR(block->timeChange, 0.5f, 0.05f);  // off it: no time counts
  DropOn(70, 3.9f, 0);
  ASSERT_TRUE(RunUntil([&] { return block->timeChange > 0.55f; }, 30));
  Seconds(0.55);  // 1.15 in all
  EXPECT_TRUE(b->activeSelf());
  EXPECT_EQ(sr->sprite, Sprites::Get("crumble_block3"));
  Seconds(0.3);
  EXPECT_FALSE(b->activeSelf());  // at 1.3: gone, and its collider with it
  Frames(30);
  EXPECT_LT(Pos().y, 3.2f);
}

TEST_F(ObjectsPlay, AShuttlingBlockRestsTwoSecondsThenRunsOutAndBack) {
  OpenArena("yielding");
  GameObject* up = Placed("BoxUp");
  GameObject* down = Placed("BoxDown");
  Seconds(1.9);
  EXPECT_FLOAT_EQ(up->transform().position().y, 2.5f);
  EXPECT_FLOAT_EQ(down->transform().position().y, 8);
  Seconds(1.1);  // 1 s out at 2 per second
  EXPECT_NEAR(up->transform().position().y, 4.5f, 0.1f);
  EXPECT_NEAR(down->transform().position().y, 6, 0.1f);
  Seconds(1.05);
  EXPECT_FLOAT_EQ(up->transform().position().y, 2.5f);
  Seconds(1.5);
  EXPECT_FLOAT_EQ(up->transform().position().y, 2.5f);  // resting again
}

}  // namespace
}  // namespace tavlo::test
