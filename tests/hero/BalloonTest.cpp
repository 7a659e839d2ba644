// The balloon and the sky area's way out on a bare flat world: the rise out of the block, the lift,
// where the balloon goes, and which touches of the sky pipe lead back.
#include "HeroFixture.h"
#include "core/GameData.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "hero/Balloon.h"
#include "hero/CloundMap.h"
#include "hero/MapHidden.h"

namespace tavlo::test {
namespace {

class BalloonWorld : public HeroWorld {
 protected:
  Balloon* balloon = nullptr;
  // The balloon as a level places it, at its block at (x, y), then released by a bump.
  void Release(float x, float y) {
    GameObject* g = Instantiate(Resources::Load(Balloon::kTemplate), Vector3{x, y, 0});
    ASSERT_NE(g, nullptr);
    balloon = g->GetComponent<Balloon>();
    ASSERT_FALSE(g->activeSelf()) << "hidden until released";
    GameData::balloonPos = {x, y, 0};
    g->SetActive(true);
    balloon->isMoveStart = true;
  }
};

TEST_F(BalloonWorld, ItRisesTwoUnitsOutOfItsBlockLiftsTheHeroAndGoesTwoUnitsIntoTheLift) {
  Ground(-5, 5);
  // A camera as the play screen's, resting high enough that the sky area is far above.
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>()->orthographicSize = 7.5f;
  cam->transform().SetPosition({0, 7.5f, -10});
  Hero(-3);
  Frames(20);
  Release(0, 3);
  Frames(FramesFor(0.25f));
  EXPECT_NEAR(balloon->transform().position().y, 4, 0.1f) << "4 units a second";
  Frames(FramesFor(1));
  EXPECT_NEAR(balloon->transform().position().y, 5, 1e-4f);
  EXPECT_TRUE(balloon->gameObject()->activeSelf()) << "it waits at the top of its rise";

  // The hero comes to it.
  hero->transform().SetPosition({0.1f, 4.8f, 0});
  for (int i = 0; i < 5 && !hero->isFly; ++i) Frames(1);
  ASSERT_TRUE(hero->isFly);
  EXPECT_TRUE(balloon->isMoveUp);
  EXPECT_FALSE(balloon->isMoveStart);
  EXPECT_NEAR(Pos().x, 0, 1e-4f) << "placed at the handle";
  const float liftStart = balloon->vCurPos.y;
  EXPECT_NEAR(liftStart, 5, 0.05f);
  int frames = 0;
  while (balloon->gameObject()->activeSelf() && frames++ < 600) Frames(1);
  EXPECT_FALSE(balloon->gameObject()->activeSelf());
  EXPECT_NEAR(balloon->transform().position().y, liftStart + 2, 0.05f);
  EXPECT_GT(frames, FramesFor(1.2f)) << "it rose with him at about the flight speed";
  EXPECT_TRUE(hero->isFly) << "no sky area here: he flies on by himself";
}

TEST_F(BalloonWorld, OnlyTheSkyPipeOfASkyAreaLeadsBack) {
  struct Case {
    const char* what;
    int typeUnderMap;
    bool inSecretMap;
    bool leaves;
  };
  const Case cases[] = {
      {"in the sky area", 4, true, true},
      {"a sky level, outside its sky area", 4, false, false},
      {"another level's secret area", 8, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ground(-5, 10);
    Ground(40, 50, -3);
    Instantiate(Resources::Load("Prefabs/Level/PipeSky"), Vector3{4, 1, 0});
    Hero(0);
    Frames(20);
    GameData::typeUnderMap = c.typeUnderMap;
    GameData::inSecretMap = c.inSecretMap;
    GameData::spawnPos = {45, 2, 0};
    HoldButton("right", Time::frameCount + 1);
    for (int i = 0; i < FramesFor(1.5f) && Pos().x < 40; ++i) Frames(1);
    buttons["right"]->GetComponent<TavloControllMove>()->Exit();
    EXPECT_EQ(Pos().x > 40, c.leaves);
    if (c.leaves) {
      EXPECT_NEAR(Pos().x, 45, 1e-3f);
      EXPECT_EQ(MapHidden::warpsLeft, 1) << "one way out for all his colliders' touches";
      Frames(FramesFor(1.5f));
      EXPECT_FALSE(GameData::inSecretMap);
      EXPECT_TRUE(hero->grounded);
      EXPECT_EQ(hero->rig2d->gravityScale(), hero->cloundMap->gravity);
    }
    TearDown();
    SetUp();
  }
}

}  // namespace
}  // namespace tavlo::test
