// The ghost, the flower, the cacti and the water kinds: their movements and cycles, and their touch.
#include "KindFixture.h"
#include "enemies/Cactus.h"
#include "enemies/ECactus.h"
#include "enemies/EFlower.h"
#include "enemies/Fish.h"
#include "enemies/FlyingFish.h"
#include "enemies/Ghost.h"
#include "enemies/Octopus.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/BoxCollider2D.h"

namespace tavlo::test {
namespace {

// Puts one enemy at a time against the hero in a small stepped world and checks where it moves,
// when it wakes, dies or is removed, and what its touch does. Tests set the hero or camera by
// hand, run frames, then read positions, score and kill counters. Many touches and hits call the
// kind's handler directly, so they don't depend on two colliders meeting. Hero and GameData are
// shared state, so tests that loop over kinds rebuild the world with TearDown and SetUp for each
// one.
class TouchKinds : public KindWorld {
 protected:
  // T must sit on the spawned object itself; the result is null if the spawn fails or that
  // component is absent.
  template <class T>
  T* Kind(const char* kind, Vector3 at) {
    GameObject* g = Make(kind, at);
    return g ? g->GetComponent<T>() : nullptr;
  }
  static float Y(const Component* c) { return c->transform().position().y; }
  static float X(const Component* c) { return c->transform().position().x; }
  Collider2D* HeroBox() const { return hero->GetComponent<BoxCollider2D>(); }
  void Big() {
    GameData::playerHasMush = true;
    hero->item->SetPlayerHasMush();
  }
};

TEST_F(TouchKinds, AGhostDriftsWithinEightAndGoesWhenFarBehindTheCamera) {
  Ground(-20, 40, kGround);
  HeroAt(8.1f);
  CameraAt(4);
  Ghost* g = Kind<Ghost>("ghost", {0, kGround + 0.6f, 0});
  Run(30);
  EXPECT_NEAR(X(g), 0, 0.01f) << "8.1 away it waits";
  hero->transform().SetPosition({7.9f, kGround + 0.5f, 0});
  // At 7.9 the hero is in range, and 60 frames are one second. The drift widens the gap to 8.6,
  // yet the full 0.7 is covered, so eight is the distance that starts the ghost, not one that
  // stops it.
  Run(60);
  EXPECT_NEAR(X(g), -0.7f, 0.05f) << "0.7 a second to the left";
  // Held as a Ref so that it reads as empty once the object is gone. It stands at 1 with the
  // camera at 8, so it is 7 behind.
  Ref<GameObject> far = Make("ghost", {1, kGround + 3, 0});
  CameraAt(8);
  Run(2);
  EXPECT_FALSE(far) << "6.93 behind the camera's centre it is removed, moving or not";
}

TEST_F(TouchKinds, ADeadGhostHurtsNoOne) {
  Ground(-20, 20, kGround);
  HeroAt(0);
  Ghost* g = Kind<Ghost>("ghost", {1, kGround + 0.6f, 0});
  g->DieGhost();
  EXPECT_TRUE(g->OnSideHit(*hero));
  EXPECT_TRUE(g->OnHeadHit(*hero));
  Run(2);
  EXPECT_FALSE(hero->playerDie->die);
  EXPECT_EQ(GameData::scores, 100);
}

TEST_F(TouchKinds, TheFlowerWaitsRisesInTwoStagesAndSinks) {
  Ground(-20, 20, kGround);
  HeroAt(4);
  const float home = kGround - 1;
  EFlower* f = Kind<EFlower>("flower_fly", {0, home, 0});
  struct Step {
    float seconds, y;
  };
  // 2 s at home, 0.75 s up 1.5, 2 s there, 1 s up 2 more, 2 s there, 1.75 s down, 2 s home.
  const Step steps[] = {{1.9f, home},        {0.95f, home + 1.5f}, {1.9f, home + 1.5f}, {1.2f, home + 3.5f},
                        {1.8f, home + 3.5f}, {2.0f, home},         {1.7f, home},        {1.2f, home + 1.5f}};
  // Steps add up, so reads fall at 1.9, 2.85, 4.75, 5.95, 7.75, 9.75, 11.45 and 12.65 s. One round
  // takes 9.5 s, which puts the last three in the second. Changing one length shifts every later
  // read.
  for (const Step& s : steps) {
    Run(FramesFor(s.seconds));
    EXPECT_NEAR(Y(f), s.y, 0.01f) << Time::time;
  }
}

TEST_F(TouchKinds, AHeroAboveTheFlowerKeepsItDownAndPausesItsFade) {
  Ground(-20, 20, kGround);
  HeroAt(0);
  EFlower* f = Kind<EFlower>("flower_fly", {0, kGround - 1, 0});
  // Five seconds is past the first rise, which would otherwise start at 2 s.
  Run(FramesFor(5));
  EXPECT_NEAR(Y(f), kGround - 1, 0.01f) << "he stands on its spot";
  hero->transform().SetPosition({4, kGround + 0.5f, 0});
  f->OnBulletHit(*Fireball({0, 0, 0}), kTrigger);
  // Read after the hit, yet Killed still grows by one below: the death is counted later than the
  // hit itself.
  const int left = MissionLeft(), killed = Killed();
  for (int i = 0; i < 120; ++i) {
    // Set again before each frame, so it holds for all 120 whatever the hero's own update does
    // with it.
    hero->immotal = true;
    Run(1);
  }
  EXPECT_TRUE(f->gameObject()->activeSelf()) << "no fade while he is immortal";
  EXPECT_NEAR(f->GetComponent<SkeletonAnimation>()->color.a, 1, 0.01f);
  hero->immotal = false;
  Run(60);
  EXPECT_FALSE(f->gameObject()->activeSelf());
  EXPECT_EQ(GameData::scores, 100);
  EXPECT_EQ(Killed() - killed, 1);
  EXPECT_EQ(left, MissionLeft()) << "its name is not level 11's";
}

TEST_F(TouchKinds, TheCactusRisesStaysDownUnderTheHeroAndSinksWhenHeHovers) {
  Ground(-20, 20, kGround);
  HeroAt(0);
  const float home = kGround - 0.5f;
  Cactus* c = Kind<Cactus>("cactus", {0, home, 0});
  Run(FramesFor(4));
  EXPECT_NEAR(Y(c), home, 0.01f) << "he stands on its spot";
  hero->transform().SetPosition({3, kGround + TavloPlayerController::StandCentre(false), 0});
  // The rise takes 1.15 / 0.5 = 2.3 s, so this read comes 0.1 s into the wait at the top.
  Run(FramesFor(2.4f));
  EXPECT_NEAR(Y(c), home + 1.15f, 0.02f) << "up at 0.5 a second";
  Run(FramesFor(1.0f));
  EXPECT_NEAR(Y(c), home + 1.15f, 0.02f) << "it stays up 2 s";
  // He hovers 1.5 above it: it sinks at once.
  for (int i = 0; i < 30; ++i) {
    // Placed anew from the cactus's current height, with his speed cleared, so he neither falls
    // nor is left behind as it sinks. The 30 frames end about 1.6 s into the 2 s wait, so only his
    // hovering can explain the drop.
    hero->transform().SetPosition({0.8f, Y(c) + 1.5f, 0});
    hero->rig2d->SetVelocity({0, 0});
    Run(1);
  }
  EXPECT_LT(Y(c), home + 1.15f - 0.2f);
}

TEST_F(TouchKinds, APoweredTouchShrinksTheHeroAndSwitchesOffHisLayerWithTheKind) {
  struct Case {
    const char* kind;
    int layer;
  };
  // A layer of -1 marks a kind for which no switched-off layer pair is expected.
  for (const Case& k : {Case{"cactus", 18}, Case{"octopus", 20}, Case{"fish", 20}, Case{"flying_fish", -1},
                        Case{"walking_cactus", -1}, Case{"flower_fly", -1}}) {
    SCOPED_TRACE(k.kind);
    TearDown();
    SetUp();
    Ground(-20, 20, kGround);
    HeroAt(0);
    Run(2);
    Big();
    GameObject* g = Make(k.kind, {5, kGround + 1, 0});
    // The kind stands 5 away, so the touch is delivered by hand, to all its components because the
    // handling type differs by kind.
    for (Component* c : g->GetComponents<Component>()) c->OnTriggerEnter2D(HeroBox());
    EXPECT_FALSE(GameData::playerHasMush);
    EXPECT_TRUE(hero->immotal);
    EXPECT_FALSE(hero->playerDie->die);
    if (k.layer > 0) {
      EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(8, k.layer));
    }
    // The cactus runs first, so this also fails if its ignored pair outlives the rebuilt world.
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 18) && k.layer != 18);
  }
}

TEST_F(TouchKinds, AWalkingCactusTurnsAtLedgesAndWalls) {
  Ground(-3, 3, kGround);
  // A step one unit high walls off the left end, while the right end stays open as a ledge.
  Ground(-3.5f, -3, kGround + 1);
  HeroAt(30);
  ECactus* c = Kind<ECactus>("walking_cactus", {0, kGround + 0.1f, 0});
  float lo = 0, hi = 0;
  for (int i = 0; i < 900; ++i) {
    Run(1);
    lo = std::min(lo, X(c));
    hi = std::max(hi, X(c));
  }
  EXPECT_LT(lo, -2.2f);
  EXPECT_GT(lo, -2.9f) << "it turned at the wall";
  EXPECT_GT(hi, 2.2f);
  EXPECT_LT(hi, 3.f) << "it turned at the ledge";
}

TEST_F(TouchKinds, TheOctopusHopsTowardsTheHerosHeight) {
  Ground(-20, 20, kGround);
  HeroAt(3);
  Octopus* o = Kind<Octopus>("octopus", {0, kGround + 4, 0});
  // Two hops and most of the rest after the second: 2 x (1.05 s + 1 s) less a little.
  for (int i = 0; i < FramesFor(3.6f); ++i) {
    hero->immotal = true;  // its touch leaves him be
    Run(1);
  }
  // The second hop ends at 2.05 + 1.05 = 3.1 s, so the octopus is read about 0.5 s into its rest.
  EXPECT_NEAR(Y(o), hero->transform().position().y, 0.6f);
  EXPECT_GT(X(o), 1.5f) << "towards him";
}

TEST_F(TouchKinds, AFishSwimsWithinSevenAndIsCountedOnceForTwoDeaths) {
  Ground(-20, 40, kGround);
  HeroAt(7.2f);
  Fish* f = Kind<Fish>("fish", {0, kGround + 2, 0});
  // The mission counts by object name, so the fish takes one that the level wants.
  f->gameObject()->name = "mummies";
  Run(20);
  EXPECT_NEAR(X(f), 0, 0.01f);
  hero->transform().SetPosition({6.8f, kGround + 0.5f, 0});
  Run(60);
  EXPECT_NEAR(X(f), -0.7f, 0.05f);
  const int left = MissionLeft(), killed = Killed();
  f->OnBulletHit(*Fireball({0, 0, 0}), kTrigger);
  // With the shield, his touch is a second way to kill the fish; score, mission and kill count
  // must still move only once.
  GameData::playerHasSheild = true;
  f->OnTriggerEnter2D(HeroBox());
  Run(30);
  EXPECT_EQ(GameData::scores, 100);
  EXPECT_EQ(left - MissionLeft(), 1);
  EXPECT_EQ(Killed() - killed, 1);
  hero->transform().SetPosition({8.8f, kGround + 0.5f, 0});
  Run(3);
  EXPECT_FALSE(f->gameObject()->activeSelf()) << "more than 8 behind him";
}

TEST_F(TouchKinds, AFlyingFishLeapsNearTheHeroAndHurtsNoOneOnceDead) {
  Ground(-20, 20, kGround);
  HeroAt(4.2f);
  FlyingFish* f = Kind<FlyingFish>("flying_fish", {0, kGround - 1, 0});
  Run(30);
  EXPECT_NEAR(Y(f), kGround - 1, 0.01f) << "4.2 away it rests";
  hero->transform().SetPosition({3.8f, kGround + 0.5f, 0});
  // The highest point is kept frame by frame, as the leap may be over when the loop ends.
  float top = Y(f);
  for (int i = 0; i < 120; ++i) {
    Run(1);
    top = std::max(top, Y(f));
  }
  EXPECT_NEAR(top, kGround - 1 + 2.5f, 0.1f);
  f->OnBulletHit(*Fireball({0, 0, 0}), kTrigger);
  f->OnTriggerEnter2D(HeroBox());
  Run(2);
  EXPECT_FALSE(hero->playerDie->die) << "a dead fish is harmless";
  EXPECT_EQ(GameData::scores, 100);
}

// A thrown fireball flying into each kind kills it through the kind's own fireball rule.
TEST_F(TouchKinds, AThrownFireballKillsEachKind) {
  for (const char* kind :
       {"mummies", "bat", "ghost", "flower_fly", "walking_cactus", "octopus", "fish", "flying_fish"}) {
    SCOPED_TRACE(kind);
    TearDown();
    SetUp();
    Ground(-20, 20, kGround);
    HeroAt(std::string(kind) == "octopus" ? -12 : -6);  // out of the octopus's reach: it stays put
    CameraAt(0);
    const float y = kGround + 0.6f;
    GameObject* g = Make(kind, {2, y, 0});
    // Without gravity the kind stays level with the ball's path.
    if (auto* rb = g->GetComponent<Rigidbody2D>()) rb->SetGravityScale(0);
    Run(1);
    // At 6 a second the ball covers the 2 units in about 20 frames, leaving some 80 for the fade.
    Ref<Bullet> ball = Fireball({0, y, 0});
    ball->GetComponent<Rigidbody2D>()->SetVelocity({6, 0});
    Run(100);  // the fades too
    EXPECT_EQ(EnemyReport::byCause["fireball"], 1);
    EXPECT_EQ(EnemyReport::killed[kind], 1);
    EXPECT_GE(GameData::scores, 100);
  }
}

}  // namespace
}  // namespace tavlo::test
