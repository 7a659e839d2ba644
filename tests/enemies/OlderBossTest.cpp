// The older boss: its kinds by level, the spider's jump, the hits, both deaths and what they store.
#include "EnemyFixture.h"
#include "enemies/Boss.h"
#include "enemies/Bullet.h"
#include "enemies/EDestroy.h"
#include "engine/core/PlayerPrefs.h"
#include "hero/TavloAction.h"

namespace tavlo::test {
namespace {

class OlderBoss : public EnemyWorld {
 protected:
  // A boss of kind "bossN" named as the level loader names it, its feet on the ground at kGround.
  static Boss* SpawnBoss(int kind, float x, float y = kGround + 0.76f) {
    GameObject* t = Resources::Load("Prefabs/Enemies/boss" + std::to_string(kind));
    EXPECT_NE(t, nullptr);
    if (!t) return nullptr;
    ActivationBatch batch;
    GameObject* g = Instantiate(t, Vector3{x, y, 0});
    g->name = "skeleton";
    return g->GetComponent<Boss>();
  }
  void Level(int level) {
    GameData::level = level;
    screen.gc->curLevel = level;
    GameData::typeMap = 7;
  }
  // The stone guard on level 60, 6 units right of the hero.
  Boss* StandingGuard() {
    Level(60);
    Ground(-20, 20, kGround);
    HeroAt(-6);
    Boss* boss = SpawnBoss(2, 0);
    Run(2);
    return boss;
  }
  float BossX(const Boss* b) const { return b->transform().position().x; }
};

// The bee swoops only on level 60: 6 units left, a turn, 6 units right; elsewhere it stays.
TEST_F(OlderBoss, TheBeeSwoopsOnlyOnLevelSixty) {
  struct Case {
    int level;
    bool swoops;
  };
  for (const Case& c : {Case{60, true}, Case{50, false}, Case{10, false}}) {
    SCOPED_TRACE(c.level);
    TearDown();
    SetUp();
    Level(c.level);
    Ground(-20, 20, kGround);
    HeroAt(-4);
    Boss* bee = SpawnBoss(3, 0, kGround + 2.5f);
    ASSERT_NE(bee, nullptr);
    const float y0 = bee->transform().position().y;
    float lowest = y0, leftmost = 0;
    Run(FramesFor(1.25f));
    const float midY = bee->transform().position().y;
    for (int i = 0; i < FramesFor(1.25f) + 6; ++i) {
      Run(1);
      lowest = std::min(lowest, bee->transform().position().y);
      leftmost = std::min(leftmost, BossX(bee));
    }
    if (!c.swoops) {
      EXPECT_FLOAT_EQ(BossX(bee), 0);
      EXPECT_FLOAT_EQ(bee->transform().position().y, y0);
      continue;
    }
    EXPECT_NEAR(leftmost, -6, 0.1f);
    EXPECT_NEAR(y0 - midY, 0.55f, 0.05f) << "the dip at the middle of the swoop";
    EXPECT_EQ(bee->transform().localScale().x, -1) << "turned after the swoop";
    Run(FramesFor(0.4f + 2.5f) + 6);
    EXPECT_NEAR(BossX(bee), 0, 0.15f) << "and back";
  }
}

// The spider kind walks; it jumps at a hero within 3 units once 5 s have passed, facing him.
TEST_F(OlderBoss, TheSpiderJumpsAtANearHeroEveryFiveSeconds) {
  Level(40);
  Ground(-20, 20, kGround);
  TavloPlayerController* h = HeroAt(2.5f);
  Boss* spider = SpawnBoss(1, 0);
  ASSERT_NE(spider, nullptr);
  spider->speed = 0;  // it stays in reach
  Run(FramesFor(4.8f));
  EXPECT_FALSE(spider->hopping) << "not before 5 s";
  EXPECT_EQ(spider->boss_State, Boss::BOSS_STATE::RUNNING);
  Run(FramesFor(0.3f));
  EXPECT_TRUE(spider->hopping);
  EXPECT_EQ(spider->boss_State, Boss::BOSS_STATE::ATTACK);
  EXPECT_EQ(spider->transform().localScale().x, -1) << "it faces the hero on its right";
  Run(FramesFor(1.05f + 0.4f) + 4);
  EXPECT_FALSE(spider->hopping);
  EXPECT_EQ(spider->boss_State, Boss::BOSS_STATE::RUNNING);
  // A hero out of reach is not jumped at.
  h->transform().SetPosition({9, kGround + 0.5f, 0});
  Run(FramesFor(6));
  EXPECT_EQ(spider->boss_State, Boss::BOSS_STATE::RUNNING);
  EXPECT_FALSE(spider->hopping);
}

// Three hits: 100 each, 8000 at the death 1 s after the last; the dialog 3 s after that; the mission,
// the kill, the next level and the stars stored at the death.
TEST_F(OlderBoss, ThreeHitsScoreEightThousandThreeHundredAndEndTheLevelFourSecondsLater) {
  Level(60);
  GameData::SetLevelUnlock(59);  // level 60 is the highest unlocked
  Ground(-20, 20, kGround);
  HeroAt(-6);
  Boss* boss = SpawnBoss(2, 0);
  ASSERT_NE(boss, nullptr);
  Run(2);
  const int killed = Killed();
  for (int i = 0; i < 2; ++i) {
    boss->BossHurt();
    Run(FramesFor(1.5f));
  }
  boss->BossHurt();
  EXPECT_EQ(GameData::scores, 300);
  EXPECT_EQ(boss->boss_State, Boss::BOSS_STATE::DIE);
  Run(FramesFor(0.9f));
  EXPECT_FALSE(boss->dead());
  Run(FramesFor(0.1f) + 1);  // 1 s after the third hit
  EXPECT_TRUE(boss->dead());
  EXPECT_EQ(GameData::scores, 8300);
  EXPECT_EQ(Killed(), killed + 1);
  EXPECT_EQ(GameData::GetLevelUnlock(), 61) << "the next level at the death";
  EXPECT_GE(GameData::LevelStars(60), 1) << "the stars stored";
  EXPECT_EQ(boss->gameObject()->layer(), 23);
  EXPECT_TRUE(hero->isMoveToCastle);
  Run(FramesFor(2.9f));
  EXPECT_FALSE(screen.gc->isShowGameComplete);
  Run(FramesFor(0.2f));
  EXPECT_TRUE(screen.gc->isShowGameComplete) << "4 s after the last hit";
}

// A fireball on its solid box hits it even while it blinks, and bursts there.
TEST_F(OlderBoss, FireballsHitItEvenWhileItBlinks) {
  Boss* boss = StandingGuard();
  ASSERT_NE(boss, nullptr);
  for (int i = 0; i < 2; ++i) {
    ActivationBatch batch;
    GameObject* ball = Instantiate(Resources::Load("Prefabs/Bullet"), Vector3{-3, kGround + 1, 0});
    Bullet* b = ball->GetComponent<Bullet>();
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(boss->OnBulletHit(*b, BulletContact::Trigger));
    EXPECT_TRUE(boss->OnBulletHit(*b, BulletContact::Collision));
    EXPECT_TRUE(b->done());
  }
  EXPECT_TRUE(boss->isBlink);
  EXPECT_EQ(boss->totalHit, 1);
  EXPECT_FLOAT_EQ(GameData::scores, 200);
}

// Each hit starts the blink, and the blink's end lets the next stomp through.
TEST_F(OlderBoss, StompsCountAgainOnceTheBlinkOfTheLastHitIsOver) {
  Boss* boss = StandingGuard();
  ASSERT_NE(boss, nullptr);
  ASSERT_TRUE(boss->OnStomp(*hero));
  EXPECT_TRUE(boss->isBlink);
  EXPECT_FALSE(boss->OnStomp(*hero)) << "a blinking boss takes no stomp";
  Run(FramesFor(1.4f) + 2);
  EXPECT_FALSE(boss->isBlink);
  EXPECT_TRUE(boss->OnStomp(*hero));
  EXPECT_EQ(boss->totalHit, 1);
}

// The snowman's animator throws a bone every 2 s from its last child: a falling shot that hurts.
TEST_F(OlderBoss, TheSnowmanThrowsAFallingBoneThatHurts) {
  Level(60);
  Ground(-20, 20, kGround);
  HeroAt(-6);
  screen.gc->gBone = Resources::Load("Prefabs/Enemies/bone");
  Boss* snowman = SpawnBoss(0, 0);
  ASSERT_NE(snowman, nullptr);
  Run(FramesFor(1.6f));
  EXPECT_EQ(EDestroy::InScene(), 1) << "one throw in the first 2 s";
  GameObject* bone = GameObject::Find("bone(Clone)");
  ASSERT_NE(bone, nullptr);
  const float y = bone->transform().position().y;
  Run(FramesFor(1));
  EXPECT_LT(bone->transform().position().y, y - 1) << "it falls";
  EXPECT_LT(bone->transform().position().x, 0) << "ahead of the snowman";
  Run(FramesFor(1));
  EXPECT_EQ(EDestroy::InScene(), 2) << "and the next one";
}

// The shielded hero's touch: Die2 at once, the dialog in the same frame, the kill counted once.
TEST_F(OlderBoss, TheShieldedHerosTouchKillsItAndOpensTheDialogAtOnce) {
  Level(60);
  Ground(-20, 20, kGround);
  HeroAt(-1.5f);
  GameData::playerHasSheild = true;
  Boss* boss = SpawnBoss(2, 0);
  ASSERT_NE(boss, nullptr);
  const int killed = Killed();
  hero->rig2d->SetVelocity({4, 0});
  for (int i = 0; i < 60 && !boss->dead(); ++i) {
    hero->rig2d->SetVelocity({4, hero->rig2d->velocity().y});
    Run(1);
  }
  ASSERT_TRUE(boss->dead());
  EXPECT_TRUE(screen.gc->isShowGameComplete);
  EXPECT_EQ(boss->totalHit, 0);
  EXPECT_EQ(GameData::scores, 8000);
  EXPECT_EQ(Killed(), killed + 1);
  boss->Die();
  boss->Die2();
  EXPECT_EQ(GameData::scores, 8000) << "it dies once";
  EXPECT_FALSE(hero->playerDie->die);
}

// Touching it: a small hero at rest dies, a big grounded hero shrinks with the 8/11 pair off.
TEST_F(OlderBoss, ItsTouchKillsASmallHeroAtRestAndShrinksABigOne) {
  for (bool big : {false, true}) {
    SCOPED_TRACE(big ? "big" : "small");
    TearDown();
    SetUp();
    Level(60);
    Ground(-20, 20, kGround);
    HeroAt(-1.6f);
    Boss* boss = SpawnBoss(2, 0);
    ASSERT_NE(boss, nullptr);
    Run(2);
    if (big) {
      GameData::playerHasMush = true;
      hero->item->SetPlayerHasMush();
    }
    for (int i = 0; i < 40 && !hero->immotal && !hero->playerDie->die; ++i) {
      hero->rig2d->SetVelocity({3, hero->rig2d->velocity().y});  // he walks into it
      Run(1);
    }
    ExpectHurt(hero.get(), big);
  }
}

}  // namespace
}  // namespace tavlo::test
