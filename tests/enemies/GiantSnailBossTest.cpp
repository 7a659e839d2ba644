// The giant snail: its attack schedule, the pool of shots, the laser's sweep and harm, its two hit
// counters and its death with the level end.
#include "BossFixture.h"
#include "enemies/BossGiantSnail.h"
#include "enemies/Bullet.h"
#include "enemies/LaserBeam.h"
#include "enemies/SnailNew.h"
#include "engine/physics/CircleCollider2D.h"
#include "hero/PlayerDie.h"

namespace tavlo::test {
namespace {

class GiantSnail : public BossWorld {
 protected:
  void SetUp() override {
    BossWorld::SetUp();
    GameData::level = 70;
    screen.gc->curLevel = 70;
    GameData::SetLevelUnlock(70 - GameData::GetLevelUnlock());
  }
  static BossGiantSnail* SpawnSnail(float x) {
    GameObject* t = Resources::Load("Prefabs/Enemies/giant_snail");
    EXPECT_NE(t, nullptr);
    if (!t) return nullptr;
    ActivationBatch batch;
    GameObject* g = Instantiate(t, Vector3{x, kGround + 0.95f, 0});
    g->name = "giant_snail";
    return g->GetComponent<BossGiantSnail>();
  }
  static Bullet* Fireball(float x) {
    ActivationBatch batch;
    GameObject* ball = Instantiate(Resources::Load("Prefabs/Bullet"), Vector3{x, kGround + 1, 0});
    return ball->GetComponent<Bullet>();
  }
  static GameObject* BoostingSnail(bool enabled) {
    GameObject* g = GameObject::Create("snail");
    g->AddComponent<CircleCollider2D>(0.3f)->SetIsTrigger(true);
    g->AddComponent<SnailNew>()->SetEnabled(enabled);
    return g;
  }
  static LaserBeam* Beam(BossGiantSnail* s) {
    return s->gLazeBeamInstantiate ? s->gLazeBeamInstantiate->GetComponent<LaserBeam>() : nullptr;
  }
};

// Within 10 units: shots at 5 and 10 s, the laser at 15 s, then shots at 20 and 25 s; nothing beyond.
TEST_F(GiantSnail, ItShootsTwiceThenFiresTheLaserEveryFiveSeconds) {
  Ground(-30, 30, kGround);
  Ground(-11, -7, kGround + 4);  // a ledge above the beam's sweep, within 10 units of the snail
  TavloPlayerController* h = HeroAt(-8.5f, kGround + 4.3f);
  BossGiantSnail* s = SpawnSnail(0);
  ASSERT_NE(s, nullptr);
  struct Step {
    float at;
    int shots, lasers;
  };
  const Step steps[] = {{4.9f, 0, 0}, {5.1f, 1, 0}, {10.1f, 2, 0}, {15.1f, 2, 1}, {20.1f, 3, 1}, {25.1f, 4, 1}};
  float t = 0;
  // The star shield keeps the shots off him (the beam passes under his ledge).
  auto shielded = [this](int frames) {
    for (int i = 0; i < frames; ++i) {
      GameData::playerHasSheild = true;
      Run(1);
    }
  };
  for (const Step& st : steps) {
    shielded(FramesFor(st.at - t));
    t = st.at;
    EXPECT_EQ(s->shotsFired(), st.shots) << st.at;
    EXPECT_EQ(s->lasersFired(), st.lasers) << st.at;
  }
  // Beyond 10 units it holds its fire.
  h->transform().SetPosition({-14, kGround + 0.5f, 0});
  shielded(FramesFor(11));
  EXPECT_EQ(s->shotsFired() + s->lasersFired(), 5);
}

// The pool of five is used in turn, each shot leaving from the muzzle towards the hero.
TEST_F(GiantSnail, ItsFiveShotsAreUsedInTurnFromTheMuzzle) {
  Ground(-30, 30, kGround);
  HeroAt(-8);
  BossGiantSnail* s = SpawnSnail(0);
  ASSERT_NE(s, nullptr);
  Run(2);
  for (auto& shot : s->allBullets) ASSERT_TRUE(shot && !shot->activeSelf());
  const Vector3 muzzle = s->transform().GetChild(1)->position();
  for (int i = 0; i < 7; ++i) {
    s->AttackByBullet();
    EXPECT_EQ(s->bulletIndex, i % 5);
    GameObject* shot = s->allBullets[static_cast<size_t>(i % 5)].get();
    EXPECT_TRUE(shot->activeSelf());
    EXPECT_NEAR(shot->transform().position().x, muzzle.x, 1e-4);
    Run(2);
    EXPECT_LT(shot->GetComponent<Rigidbody2D>()->velocity().x, 0) << "towards the hero on its left";
  }
}

// The beam is on for 3 s after the charge; its end creeps left at 3.5 a second and stops at the map.
TEST_F(GiantSnail, TheBeamSweepsLeftAndStopsAtTheMap) {
  for (bool wall : {false, true}) {
    SCOPED_TRACE(wall ? "wall" : "open");
    TearDown();
    SetUp();
    Ground(-30, 30, kGround);
    HeroAt(-16);
    if (wall) {
      GameObject* w = Ground(-6.5f, -5.5f, kGround + 3);
      w->transform().SetPosition({-6, kGround + 1.5f, 0});
      w->GetComponent<BoxCollider2D>()->SetSize({1, 3});
    }
    BossGiantSnail* s = SpawnSnail(0);
    ASSERT_NE(s, nullptr);
    Run(2);
    s->AttackByLaser();
    LaserBeam* beam = Beam(s);
    ASSERT_NE(beam, nullptr);
    Run(FramesFor(0.7f));
    EXPECT_FALSE(beam->gameObject()->activeSelf()) << "charging";
    Run(FramesFor(0.2f));
    ASSERT_TRUE(beam->gameObject()->activeSelf());
    Run(10);
    const float x0 = beam->trEndPoint->position().x;
    Run(FramesFor(1));
    const float x1 = beam->trEndPoint->position().x;
    if (!wall) {
      EXPECT_NEAR(x0 - x1, 3.5f, 0.15f) << "3.5 units a second";
    }
    Run(FramesFor(1.5f));  // 3.6 s from the start
    EXPECT_TRUE(beam->gameObject()->activeSelf());
    if (wall) {
      EXPECT_GE(beam->trEndPoint->position().x, -5.6f) << "held at the wall's face";
    }
    EXPECT_FALSE(hero->playerDie->die) << "out of its reach";
    Run(FramesFor(0.3f));
    EXPECT_FALSE(beam->gameObject()->activeSelf()) << "3 s on";
  }
}

// On the beam: a small hero dies even with the star shield; a big one shrinks and turns immortal.
TEST_F(GiantSnail, TheBeamKillsEvenAShieldedSmallHeroAndShrinksABigOne) {
  for (bool big : {false, true}) {
    SCOPED_TRACE(big ? "big" : "small with the shield");
    TearDown();
    SetUp();
    Ground(-30, 30, kGround);
    HeroAt(-3);
    BossGiantSnail* s = SpawnSnail(0);
    ASSERT_NE(s, nullptr);
    Run(2);
    if (big) {
      GameData::playerHasMush = true;
      hero->item->SetPlayerHasMush();
    } else {
      GameData::playerHasSheild = true;
    }
    s->AttackByLaser();
    for (int i = 0; i < FramesFor(3.8f) && !hero->playerDie->die && !hero->immotal; ++i) Run(1);
    ExpectHurt(hero.get(), big);
  }
}

// Every laser starts where the first did, wherever the beam object was made.
TEST_F(GiantSnail, EachLaserStartsFromTheSameEndPoint) {
  Ground(-30, 30, kGround);
  HeroAt(-9.8f);
  BossGiantSnail* s = SpawnSnail(20);
  ASSERT_NE(s, nullptr);
  Run(2);
  LaserBeam* beam = Beam(s);
  ASSERT_NE(beam, nullptr);
  float starts[2];
  for (float& start : starts) {
    s->AttackByLaser();
    Run(FramesFor(0.8f) + 2);
    ASSERT_TRUE(beam->gameObject()->activeSelf());
    start = beam->trEndPoint->position().x;
    Run(FramesFor(3.6f));
    ASSERT_FALSE(beam->gameObject()->activeSelf());
  }
  EXPECT_NEAR(starts[1], starts[0], 0.1f);
  EXPECT_GT(starts[0], 15) << "near the snail, not near the scene's origin";
}

// The 15th live fireball kills it; a ball already gone does not count. The 5th snail kills it too, a
// switched-off snail of the enemy hole included. The dialog follows 2 s after the death with +5000.
TEST_F(GiantSnail, FifteenFireballsOrFiveSnailsEndTheLevel) {
  for (bool snails : {false, true}) {
    SCOPED_TRACE(snails ? "snails" : "fireballs");
    TearDown();
    SetUp();
    Ground(-30, 30, kGround);
    HeroAt(-20);  // out of its range: hits count at any distance
    BossGiantSnail* s = SpawnSnail(0);
    ASSERT_NE(s, nullptr);
    Run(2);
    if (snails) {
      for (int i = 0; i < 4; ++i) {
        GameObject* sn = BoostingSnail(i != 2);
        s->OnTriggerEnter2D(sn->GetComponent<Collider2D>());
        EXPECT_FALSE(sn->activeSelf()) << "the snail is spent";
      }
      EXPECT_EQ(s->totalHitBySnail, 1);
      EXPECT_EQ(s->totalHitByBullet, 15);
      s->OnTriggerEnter2D(BoostingSnail(true)->GetComponent<Collider2D>());
    } else {
      Bullet* gone = Fireball(-1);
      gone->gameObject()->SetActive(false);
      s->OnTriggerEnter2D(gone->GetComponent<Collider2D>());
      EXPECT_EQ(s->totalHitByBullet, 15) << "a ball already gone";
      for (int i = 0; i < 14; ++i) s->OnTriggerEnter2D(Fireball(-1)->GetComponent<Collider2D>());
      Run(1);
      EXPECT_FALSE(s->isDie);
      s->OnTriggerEnter2D(Fireball(-1)->GetComponent<Collider2D>());
    }
    Run(1);
    ASSERT_TRUE(s->isDie);
    EXPECT_TRUE(screen.gc->isBossDie);
    EXPECT_TRUE(hero->isMoveToCastle) << "out of harm's way at once";
    EXPECT_EQ(GameData::levelComplete, 70) << "the level is done at once";
    EXPECT_FLOAT_EQ(GameData::scores, 0);
    Run(FramesFor(1.9f));
    EXPECT_FALSE(screen.gc->isShowGameComplete);
    Run(FramesFor(0.2f));
    EXPECT_TRUE(screen.gc->isShowGameComplete);
    EXPECT_FLOAT_EQ(GameData::scores, 5000);
    EXPECT_EQ(GameData::LevelStars(70), 1) << "the stars stored";
    EXPECT_TRUE(s->gameObject()->activeSelf()) << "it stays";
  }
}

// A death while the laser charges: the beam never comes on, and the dying look is not replaced.
TEST_F(GiantSnail, NoBeamAfterItsDeath) {
  Ground(-30, 30, kGround);
  HeroAt(-3);
  BossGiantSnail* s = SpawnSnail(0);
  ASSERT_NE(s, nullptr);
  Run(2);
  s->AttackByLaser();
  Run(FramesFor(0.3f));
  s->totalHitBySnail = 0;
  Run(FramesFor(4));
  EXPECT_TRUE(s->isDie);
  EXPECT_FALSE(Beam(s)->gameObject()->activeSelf());
  EXPECT_FALSE(hero->playerDie->die);
  EXPECT_EQ(s->sAnim->GetCurrent(0)->animationName, "die");
}

}  // namespace
}  // namespace tavlo::test
