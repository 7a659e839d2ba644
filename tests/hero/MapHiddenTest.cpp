// The pipe warp on a bare flat world (no play screen, camera, backdrop or sounds): the body hidden in
// the pipe and shown again, and a whole entrance that still works with nothing around it.
#include "HeroFixture.h"
#include "core/GameData.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/MapHidden.h"
#include "level/HiddenBonusLevel.h"

namespace tavlo::test {
namespace {

// The helpers go through hero on each call, so they follow the new hero after a world is rebuilt,
// but need Hero() to have run first. They rely on child order: child 0 holds the parts, child 1
// the body.
class MapHiddenWorld : public HeroWorld {
 protected:
  MapHidden* warp() { return hero->hiddenMap.get(); }
  Transform* Parts() { return hero->transform().GetChild(0); }
  SpriteRenderer* BodySprite() { return hero->transform().GetChild(1)->gameObject()->GetComponent<SpriteRenderer>(); }
  // Reads each part's own active flag in child order, whatever its parents' state.
  std::vector<bool> PartsShown() {
    std::vector<bool> on;
    for (int i = 0; i < Parts()->childCount(); ++i) on.push_back(Parts()->GetChild(i)->gameObject()->activeSelf());
    return on;
  }
};

TEST_F(MapHiddenWorld, HidingAndShowingTouchesOnlyThePartsThatExistAndBringsBackThoseThatShowed) {
  struct Case {
    const char* what;
    int extraParts;    // added to the template's four (ShieldImage, Bubbles, ShootPos, Spare)
    int removedParts;  // taken from the end
    // One entry per part in child order; the length must match too, as comparing vectors also
    // compares their sizes.
    std::vector<bool> hidden, shown;
  };
  // The template's shield picture and swim bubbles are off out of a shield and out of water.
  const Case cases[] = {
      {"the template's four parts", 0, 0, {false, false, false, false}, {false, false, true, true}},
      {"only two parts", 0, 2, {false, false}, {false, false}},
      {"six parts: as many as the hero has children go, the first four come back",
       2,
       0,
       {false, false, false, false, true, true},
       {false, false, true, true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ground(-5, 5);
    Hero(0);
    Frames(30);
    for (int i = 0; i < c.extraParts; ++i) GameObject::Create("extra", Parts()->gameObject());
    // The last index is worked out anew each pass because the list shrinks: of four parts, 3 goes
    // and then 2, leaving ShieldImage and Bubbles, which were off anyway.
    for (int i = 0; i < c.removedParts; ++i) Parts()->GetChild(Parts()->childCount() - 1)->SetParent(nullptr);
    // The six-part case depends on this count: with four children on the hero, parts 0 to 3 are
    // hidden while 4 and 5 stay on.
    ASSERT_EQ(hero->transform().childCount(), 4);

    warp()->HidePlayer();
    EXPECT_EQ(PartsShown(), c.hidden);
    EXPECT_EQ(hero->ShieldImage->GetComponent<SpriteRenderer>()->sortingLayerName, "Default")
        << "were the shield shown in the pipe, it would be behind the pipe as he is";
    EXPECT_TRUE(hero->rig2d->isKinematic());
    EXPECT_EQ(hero->rig2d->gravityScale(), 0);
    EXPECT_EQ(BodySprite()->sortingLayerName, "Default");
    for (auto* col : hero->gameObject()->GetComponents<Collider2D>()) EXPECT_TRUE(col->isTrigger());

    Frames(5);
    warp()->ShowPlayer();
    EXPECT_EQ(PartsShown(), c.shown);
    EXPECT_EQ(hero->ShieldImage->GetComponent<SpriteRenderer>()->sortingLayerName, "TavloPlayer");
    EXPECT_FALSE(hero->rig2d->isKinematic());
    EXPECT_EQ(hero->rig2d->gravityScale(), warp()->curGravity);
    EXPECT_EQ(BodySprite()->sortingLayerName, "TavloPlayer");
    for (auto* col : hero->gameObject()->GetComponents<Collider2D>()) EXPECT_FALSE(col->isTrigger());
    // Were his colliders still triggers, he would sink through the ground in this time and not be
    // grounded.
    Frames(30);
    EXPECT_TRUE(hero->grounded) << "solid again";
    // Each case gets a fresh world, and the closing SetUp leaves one for the framework's own
    // TearDown.
    TearDown();
    SetUp();
  }
}

TEST_F(MapHiddenWorld, AnEntranceWorksWithNoPlayScreenAroundIt) {
  Ground(-5, 5);
  // Ground around x 30, where HiddenFall goes; the last grounded check needs it to land him.
  Ground(25, 35, -3);
  GameObject* pipe = Instantiate(Resources::Load("Prefabs/Level/PipeEnter"), Vector3{0, 1, 0});
  Instantiate(Resources::Load("Prefabs/Level/HiddenFall"), Vector3{30, 5, 0});
  // For a marker at x 0 this is the middle of the OnPipe window: |0 - 0.02 + 0.02| = 0.
  Hero(-0.02f, 2.5f);
  Frames(40);
  ASSERT_TRUE(warp()->isMoveMap);
  EXPECT_NEAR(warp()->posYtrunk, pipe->transform().position().y + 1, 1e-4f) << "the pipe's top";
  EXPECT_NEAR(GameData::fallDownPos.x, 30, 1e-4f);
  // The press is booked by frame number, so it must be set before the frames run.
  HoldButton("down", Time::frameCount + 1, Time::frameCount + 10);
  Frames(3);
  ASSERT_TRUE(warp()->checkSitSDowmTrunk);
  EXPECT_FALSE(warp()->notDieSitDownTrunk);
  Frames(FramesFor(0.8f));
  EXPECT_TRUE(warp()->notDieSitDownTrunk) << "his head went below the pipe's top";
  Frames(FramesFor(0.3f));
  EXPECT_TRUE(GameData::inSecretMap);
  EXPECT_NEAR(Pos().x, 30, 1e-3f);
  // Only the marker's x is used here: it stands at height 5, yet he arrives near 0.
  EXPECT_NEAR(Pos().y, 0.f, 0.2f) << "he appears at height 0 (no camera here to measure it from)";
  Frames(60);
  EXPECT_TRUE(hero->grounded);
  EXPECT_EQ(MapHidden::warpsEntered, 1);
}

}  // namespace
}  // namespace tavlo::test
