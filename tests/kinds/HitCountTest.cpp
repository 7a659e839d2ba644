// The hit-count family: the mummy's walk and turns, the box's releases, the bat's swoop, and what
// their deaths count.
#include "KindFixture.h"
#include "core/Constants.h"
#include "enemies/BoxEnemySpawn.h"
#include "enemies/EnemyBase.h"
#include "enemies/NBat.h"
#include "enemies/NMummies.h"
#include "engine/anim/Tween.h"

namespace tavlo::test {
namespace {

// Steps mummies, a mummy box and bats against a hero and a camera put at chosen distances, and
// checks when they start, where they turn and what their deaths count. The camera wakes the
// mummies and the box, while the bat goes by the hero's distance or the map type. Some hits come
// about through movement and contact, others by calling the hit methods directly. Tests that loop
// over cases rebuild the world for each row, so scores and objects do not carry over.
class HitCount : public KindWorld {
 protected:
  NMummies* Mummy(float x, const std::string& name = "mummies") {
    GameObject* g = Make("mummies", {x, kGround + 0.12f, 0}, name);
    return g ? g->GetComponent<NMummies>() : nullptr;
  }
  static float X(const Component* c) { return c->transform().position().x; }
};

TEST_F(HitCount, AMummyWalksOnceTheCameraCameWithinTwelveAndKeepsWalking) {
  Ground(-20, 40, kGround);
  // The hero stands far off at 30, so that the camera's distance is what starts the walk.
  HeroAt(30);
  CameraAt(12.5f);
  NMummies* m = Mummy(0);
  Run(60);
  EXPECT_NEAR(X(m), 0, 0.05f) << "the camera is 12.5 away";
  CameraAt(11.5f);
  Run(60);
  EXPECT_LT(X(m), -0.7f) << "it walks towards negative x at 1 unit a second";
  const float x = X(m);
  CameraAt(40);
  Run(60);
  EXPECT_LT(X(m), x - 0.7f) << "once met, it goes on when the camera leaves";
}

TEST_F(HitCount, AMummyTurnsAtLedgesAndWalls) {
  Ground(-3, 3, kGround);
  HeroAt(30);
  Ground(2.5f, 3, kGround + 1);  // a wall at the right end
  CameraAt(0);
  NMummies* m = Mummy(0);
  float lo = 0, hi = 0;
  // 900 frames are 15 s, about 15 units of walking: enough for the 3 to the ledge and the 5 or so
  // back to the wall.
  for (int i = 0; i < 900; ++i) {
    Run(1);
    lo = std::min(lo, X(m));
    hi = std::max(hi, X(m));
  }
  EXPECT_GT(lo, -3.1f) << "it turned at the ledge";
  EXPECT_LT(lo, -2.3f);
  // The wall's face is at 2.5 and the mummy's centre stops short of it by its half width; the
  // lower bound below proves that it did come up to the wall.
  EXPECT_LT(hi, 2.3f) << "it turned at the wall";
  EXPECT_GT(hi, 1.6f);
  EXPECT_GT(m->transform().position().y, kGround) << "still on the ground";
}

TEST_F(HitCount, MummiesTurnAtAnotherReleaseButNotAtTheirOwnId) {
  struct Case {
    int idLeft, idRight;
    bool turn;
  };
  for (const Case& c : {Case{0, 1, true}, Case{0, 0, false}}) {
    SCOPED_TRACE(c.idRight);
    TearDown();
    SetUp();
    Ground(-10, 10, kGround);
    HeroAt(30);
    CameraAt(0);
    NMummies* a = Mummy(-1.2f);
    NMummies* b = Mummy(1.2f);
    a->id = c.idLeft;
    b->id = c.idRight;
    a->flip = -1;  // walks right, into b
    // They start 2.4 apart and close at about 2 units a second, so 1.5 s is enough to meet. A flip
    // of -1 on b means it now walks right; with equal ids it keeps going left.
    Run(90);
    EXPECT_EQ(b->flip == -1, c.turn) << "the right one turned at the left one";
  }
}

TEST_F(HitCount, TheBoxReleasesWhileTheCameraStaysNear) {
  Ground(-10, 20, kGround);
  HeroAt(30);
  CameraAt(4.1f);
  GameObject* g = Make("mummy_box", {0, kGround, 0});
  auto* box = g->GetComponent<BoxEnemySpawn>();
  ASSERT_EQ(box->maxEnemy, 3);
  Run(120);
  EXPECT_FALSE(box->meetPlayer) << "4.1 units away it stays shut";
  CameraAt(3.9f);
  Run(1);
  EXPECT_TRUE(box->meetPlayer);
  // The two runs end just before and just after the 0.5 s mark, at about 0.45 and 0.55 s.
  Run(FramesFor(0.45f));
  EXPECT_EQ(box->count, 0);
  Run(FramesFor(0.1f));
  ASSERT_EQ(box->count, 1) << "the first 0.5 s after it opened";
  GameObject* first = GameObject::Find("mummies");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetComponent<NMummies>()->id, 0);
  EXPECT_EQ(first->GetComponent<SkeletonAnimation>()->sortingLayerName, "TavloPlayer");
  // Each next one waits 2 to 3 s, then the 0.5 s again.
  Run(FramesFor(2.4f));
  // The second release is due 2.5 to 3.5 s after the first, so nothing may come by 2.4 s and it
  // must be there by 3.6 s.
  EXPECT_EQ(box->count, 1);
  Run(FramesFor(1.2f));
  EXPECT_EQ(box->count, 2);
  CameraAt(6.1f);
  Run(FramesFor(4));
  // The count is still below maxEnemy, which is 3, and 4 s is longer than the longest wait, so it
  // is the distance that ended the releases. Coming back to 0 below does not start them again.
  EXPECT_EQ(box->count, 2) << "out of range: no more, ever";
  CameraAt(0);
  Run(FramesFor(4));
  EXPECT_EQ(box->count, 2);
}

TEST_F(HitCount, TheBatSwoopsOnceWithinSixUnitsOrAtOnceOnABossMap) {
  struct Case {
    int typeMap;
    float heroX;
    bool swoops;
  };
  for (const Case& c : {Case{Constants::MAP_DUNGOEN, 6.2f, false}, Case{Constants::MAP_DUNGOEN, 5.8f, true},
                        Case{Constants::BOSS_MAP, 20, true}}) {
    SCOPED_TRACE(c.heroX);
    TearDown();
    SetUp();
    GameData::typeMap = c.typeMap;
    Ground(-30, 30, kGround);
    HeroAt(c.heroX);
    GameObject* g = Make("bat", {0, kGround + 3, 0});
    auto* bat = g->GetComponent<NBat>();
    Run(3);
    EXPECT_EQ(bat->meetPlayer, c.swoops);
    if (!c.swoops) continue;
    // Through the hero's spot and up to 5 above its perch, 2 units of x a second, then gone.
    const float heroX = c.heroX;
    // The bat's perch is at x 0. With the hero at 5.8 the path ends at 11.6 - 7 = 4.6 and takes
    // 2.3 s; with him at 20 it ends at 33 and takes 16.5 s.
    const Vector3 end{0 - 2 * (0 - heroX) - 7, kGround + 8, 0};
    EXPECT_EQ(bat->vtPos[2].x, end.x);
    EXPECT_EQ(bat->vtPos[2].y, end.y);
    const float seconds = std::abs(end.x) / 2;
    // Three frames have already run, so the first check falls about 7 frames before the end of the
    // path and the second about 13 after it.
    Run(FramesFor(seconds) - 10);
    EXPECT_TRUE(g->activeSelf());
    Run(20);
    EXPECT_FALSE(g->activeSelf()) << "deactivated at the end of its path";
    // Flying off is not a death, so nothing may be counted for it.
    EXPECT_FALSE(bat->dieEnemy);
  }
}

TEST_F(HitCount, ABatKilledMidSwoopStopsAndFalls) {
  Ground(-30, 30, kGround);
  HeroAt(5);
  GameObject* g = Make("bat", {0, kGround + 3, 0});
  auto* bat = g->GetComponent<NBat>();
  Run(30);
  ASSERT_TRUE(bat->meetPlayer);
  bat->Hurt();
  const Vector3 at = bat->transform().position();
  Run(30);
  const Vector3 now = bat->transform().position();
  // With the hero at 5 the path ends at x 3 and lasts 1.5 s. Only about 1 s has passed, so the
  // tween is gone because of the hit and not because it ran out.
  EXPECT_FALSE(Tween::IsTweening(g));
  EXPECT_NEAR(now.x, at.x, 0.05f);
  EXPECT_LT(now.y, at.y - 0.5f) << "it falls with gravity 2";
  EXPECT_EQ(g->layer(), 0);
}

// Each death: its score, the mission of its name, never the kill statistic, and once however many
// hits and direct deaths reach it in the same step.
TEST_F(HitCount, DeathsScoreAndCountForTheMissionOnce) {
  for (const char* kind : {"mummies", "bat"}) {
    SCOPED_TRACE(kind);
    TearDown();
    SetUp();
    Ground(-10, 10, kGround);
    HeroAt(8);
    CameraAt(30);
    // The bat is named "mummies" too, since the mission counts by name; under its own name its
    // death would not show there.
    GameObject* g = Make(kind, {0, kGround + 1, 0}, "mummies");
    auto* e = g->GetComponent<EnemyBase>();
    Run(2);
    const int left = MissionLeft(), killed = Killed();
    e->Hurt();
    e->Hurt();
    e->Die();
    // The shield makes the side touch a deadly one as well, so it also tries to count the same
    // death again.
    GameData::playerHasSheild = true;
    e->OnSideHit(*hero);
    e->OnHeadHit(*hero);
    Run(5);
    EXPECT_TRUE(e->dieEnemy);
    EXPECT_EQ(GameData::scores, 100);
    EXPECT_EQ(left - MissionLeft(), 1);
    EXPECT_EQ(Killed(), killed) << "no kill statistic";
    EXPECT_EQ(EnemyReport::killed["mummies"], 1);
  }
}

TEST_F(HitCount, TheHerosHitsOnAMummy) {
  struct Case {
    const char* what;
    bool shield, big;
    bool heroDies, heroShrinks, mummyDies;
  };
  const Case cases[] = {
      {"small", false, false, true, false, false},
      {"big", false, true, false, true, false},
      {"shield", true, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Ground(-10, 10, kGround);
    HeroAt(0);
    Run(2);
    PowerUp(c.big, c.shield);
    CameraAt(0);
    NMummies* m = Mummy(1.6f);  // walks left into the hero
    Run(120);
    EXPECT_EQ(hero->playerDie->die, c.heroDies);
    // The small hero has no mushroom either, so c.big is needed to tell shrinking from never
    // having grown.
    EXPECT_EQ(!GameData::playerHasMush && c.big, c.heroShrinks);
    EXPECT_EQ(m->dieEnemy, c.mummyDies);
  }
}

TEST_F(HitCount, AStompCostsAHitAndBouncesTheHero) {
  Ground(-10, 10, kGround);
  CameraAt(0);
  NMummies* m = Mummy(0);
  // Two hits let the mummy outlive one stomp, and zero speed keeps it under the falling hero.
  m->total = 2;
  m->speedMove = 0;
  HeroAt(0, kGround + 2.2f);
  // Stops on the frame the hit is taken, so the bounce is read before gravity slows it and a
  // second landing cannot take another hit; 60 frames is the limit if he misses.
  for (int i = 0; i < 60 && m->total == 2; ++i) Run(1);
  EXPECT_EQ(m->total, 1);
  EXPECT_FALSE(m->dieEnemy);
  EXPECT_GT(hero->rig2d->velocity().y, 3) << "bounced";
  EXPECT_FALSE(hero->playerDie->die);
}

}  // namespace
}  // namespace tavlo::test
