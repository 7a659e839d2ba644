// The play screen's camera: right-only follow, the level's right end, the edge blockers, the boss
// arena, the secret area and the shake.
#include <algorithm>

#include "core/GameUtils.h"
#include "engine/core/Random.h"
#include "hero/TavloActionWorld.h"

namespace tavlo::test {
namespace {

class ShakeHost : public ComponentOf<ShakeHost> {};

class CameraFollowWorld : public TavloActionWorld {
 protected:
  CameraFollow* cam = nullptr;
  // A level 0..100 with its bounds, the hero near its start and the camera as the screen places it.
  void Level(float right = 100) {
    Ground(-20, right + 20);
    Place("LimitPosX", 0);
    Place("LimitPosXMax", right);
    Hero(6);
    cam = Camera(10);
    Frames(20);
  }
  float CamX() const { return cam->transform().position().x; }
  float CamY() const { return cam->transform().position().y; }
  void Hold(const char* key, int frames) {
    const int f = Time::frameCount + 1;
    Keys(std::to_string(f) + " key " + key + " down\n" + std::to_string(f + frames) + " key " + key + " up\n");
  }
};

TEST_F(CameraFollowWorld, FollowsRightOnlyAndNeverVertically) {
  Level();
  const float y0 = CamY();
  float last = CamX();
  bool moved = false;
  // Right for 4 s with jumps, then left for 2 s.
  Hold("Right", 240);
  for (int i = 0; i < 241; ++i) {
    if (i % 60 == 10) HoldButton("jump", Time::frameCount + 1, Time::frameCount + 20);
    Frames(1);
    EXPECT_GE(CamX(), last - 1e-5f);
    EXPECT_FLOAT_EQ(CamY(), y0);
    if (cam->checkMove) {
      moved = true;
      EXPECT_GE(CamX(), Pos().x - 1e-4f);  // the hero stays at or left of the centre
    }
    last = CamX();
  }
  EXPECT_TRUE(moved);
  EXPECT_GT(CamX(), 15);
  const float stoppedAt = CamX();
  Hold("Left", 120);
  Frames(125);
  EXPECT_FLOAT_EQ(CamX(), stoppedAt);
  EXPECT_LT(Pos().x, stoppedAt);
}

TEST_F(CameraFollowWorld, TheLeftBlockerKeepsTheHeroInView) {
  Level();
  Hold("Left", 300);
  Frames(300);
  const float leftEdge = CamX() - cam->width / 2;
  EXPECT_GE(Pos().x, leftEdge - 0.05f);
  EXPECT_LT(Pos().x, leftEdge + 1.f);  // he got there and was stopped, not somewhere short of it
}

TEST_F(CameraFollowWorld, StopsAtTheLevelsRightEnd) {
  for (float right : {40.f, 60.f}) {
    SCOPED_TRACE(right);
    SetUp();
    Level(right);
    Hold("Right", 60 * 25);
    float most = CamX();
    for (int i = 0; i < 60 * 25; ++i) {
      Frames(1);
      most = std::max(most, CamX());
    }
    EXPECT_GT(Pos().x, right);  // the hero walked on past the bound
    // The camera stops once its x passes maxX - 6.2 or its right edge passes maxX by 1, whichever
    // comes first, so it ends within one frame's move of that point (the run speed of 3 over at
    // most two physics steps of a frame). The view is 2 x 7.5 x 16/9 units wide.
    const float halfView = 7.5f * 16.f / 9.f;
    const float stop = std::min(right - 6.2f, right + 1 - halfView);
    EXPECT_LE(most, stop + 3.f * 0.04f + 1e-3f);
    EXPECT_GE(most, stop - 0.05f);
    TearDown();
  }
}

TEST_F(CameraFollowWorld, ALevelWithoutARightBoundNeverScrolls) {
  Ground(-20, 200);
  Hero(6);
  cam = Camera(10);
  Frames(5);
  Hold("Right", 180);
  Frames(185);
  EXPECT_FLOAT_EQ(CamX(), 10);
}

TEST_F(CameraFollowWorld, TheBossArenaTakesTheViewInOneSecondAndClosesBehind) {
  Level();
  Thing("arena", "EnemiesObstacles", {20, 1, 0}, {0.5f, 6.f});
  Hold("Right", 60 * 10);
  int frames = 0;
  while (!cam->stop && frames < 60 * 10) {
    Frames(1);
    ++frames;
  }
  ASSERT_TRUE(cam->stop);
  EXPECT_TRUE(Action()->check);
  auto* right = cam->boxRight->gameObject()->GetComponent<BoxCollider2D>();
  EXPECT_FALSE(right->enabled());
  Frames(61);
  EXPECT_NEAR(CamX(), 20 + cam->width / 2, 1e-3f);
  EXPECT_TRUE(right->enabled());
  EXPECT_FALSE(right->isTrigger());  // a wall now
  // The camera follows no more, and the hero stays inside the arena.
  Frames(240);
  EXPECT_NEAR(CamX(), 20 + cam->width / 2, 1e-3f);
  EXPECT_LE(Pos().x, CamX() + cam->width / 2);
}

TEST_F(CameraFollowWorld, EntersTheSecretAreaByItsKind) {
  // An underground area: the camera centres on the area's marker and stays there.
  GameData::typeUnderMap = 8;
  Level();
  GameObject* centre = GameObject::Create("centre");
  centre->tag = "posCenterHiddenMap";
  centre->transform().SetPosition({150, 3, 0});
  hero->transform().SetPosition({145, 0.3f, 0});
  GameData::inSecretMap = true;
  cam->SetCameraHiddenMap();
  Frames(1);
  EXPECT_FLOAT_EQ(CamX(), 150);
  EXPECT_TRUE(cam->stop);
  Hold("Right", 120);
  Frames(120);
  EXPECT_FLOAT_EQ(CamX(), 150);

  // An underwater level's area: the camera keeps following right inside the level's bounds.
  SetUp();
  GameData::level = 7;
  GameData::typeUnderMap = 2;
  Level();
  ASSERT_TRUE(cam->checkMap);
  GameData::inSecretMap = true;
  cam->SetCameraHiddenMap();
  EXPECT_FALSE(cam->stop);
  const float x0 = CamX();
  Hold("Right", 180);
  Frames(180);
  EXPECT_GT(CamX(), x0);
  EXPECT_GE(CamX(), GameData::minX + cam->xXX);
}

TEST_F(CameraFollowWorld, AShakeLastsTenFramesAndEndsWhereItBegan) {
  Level();
  Random::InitState(7);
  const Vector3 p0 = cam->transform().position();
  GameObject* shaker = GameObject::Create("shaker");
  auto* host = shaker->AddComponent<ShakeHost>();  // the caller runs the shake on its own component
  CoroutineHandle h = host->StartCoroutine(cam->Shake(0.2f, 0.2f));
  int frames = 0;
  bool moved = false;
  while (Engine::Get().RoutineAlive(h.id) && frames < 100) {
    Frames(1);
    ++frames;
    if (!(cam->transform().position() == p0)) moved = true;
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(frames, 10);
  EXPECT_EQ(cam->transform().position(), p0);

  // While paused the shake holds instead of running out.
  h = host->StartCoroutine(cam->Shake(0.2f, 0.2f));
  Time::timeScale = 0;
  Frames(30);
  EXPECT_TRUE(Engine::Get().RoutineAlive(h.id));
  Time::timeScale = 1;
  Frames(11);
  EXPECT_FALSE(Engine::Get().RoutineAlive(h.id));
  EXPECT_EQ(cam->transform().position(), p0);
}

TEST(CameraClamp, TestsTheLowerBoundFirstSoCrossedBoundsAreNeverUndefined) {
  struct Case {
    float v, lo, hi, out;
  };
  for (Case c : {Case{5, 0, 10, 5}, Case{-1, 0, 10, 0}, Case{11, 0, 10, 10},
                 // crossed: below lo gives lo, anything else gives hi
                 Case{3, 8, 2, 8}, Case{9, 8, 2, 2}, Case{5, 8, 2, 8}}) {
    EXPECT_FLOAT_EQ(CameraFollow::ClampRange(c.v, c.lo, c.hi), c.out) << c.v << " in [" << c.lo << ", " << c.hi << "]";
  }
}

}  // namespace
}  // namespace tavlo::test
