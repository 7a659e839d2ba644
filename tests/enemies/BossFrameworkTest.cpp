// The boss framework: the fight's start, the hit and its window, the death and the level end, the
// body-contact rule and the report's view of it.
#include "BossFixture.h"
#include "engine/core/Time.h"
#include "hero/PlayerDie.h"

namespace tavlo::test {
namespace {

class BossFramework : public BossWorld {};

TEST_F(BossFramework, AFightOfThreeHitsFillsTheBarDownAndEndsTheLevel) {
  Ground(-20, 20, kGround);
  HeroAt(0);
  BossBase* boss = StillBoss(6, kGround + 3);
  Run(5);
  boss->Hurt();  // before the arena: refused, and the bar stays hidden
  EXPECT_EQ(boss->totalHit, 3);
  EXPECT_FALSE(boss->checkMeetPlayer);
  EXPECT_FALSE(bar->gameObject()->activeSelf());

  EnterArena();
  Run(1);
  EXPECT_TRUE(boss->checkMeetPlayer);
  EXPECT_TRUE(bar->gameObject()->activeSelf());
  EXPECT_EQ(*meets, 1);
  screen.gc->isMeetBoss = false;
  TavloAction::instance->check = false;  // re-entering the arena posts nothing new
  EnterArena();
  Run(3);
  EXPECT_EQ(*meets, 1);

  const float expected[] = {2.f / 3, 1.f / 3, 0};
  for (int hit = 0; hit < 3; ++hit) {
    boss->Hurt();
    EXPECT_FLOAT_EQ(fill->fillAmount(), expected[hit]) << hit;
    if (hit < 2) Run(FramesFor(2.2));
  }
  EXPECT_TRUE(boss->died());
  EXPECT_EQ(boss->state, BossBase::StateBoss::die);
  EXPECT_EQ(GameData::GetLevelUnlock(), 21) << "the next level opens in the frame of the death";
  EXPECT_EQ(GameData::LevelStars(20), 1) << "no missions done: one star, stored at once";
  EXPECT_FLOAT_EQ(GameData::scores, 500);
  EXPECT_TRUE(screen.gc->isBossDie);
  EXPECT_TRUE(hero->isMoveToCastle);

  // The dialog and the switch-off fall due in one frame, 2 s after the death, the dialog first.
  int frames = 0;
  while (!screen.gc->isShowGameComplete && frames < 600) {
    EXPECT_TRUE(boss->gameObject()->activeSelf()) << frames;
    Run(1);
    ++frames;
  }
  EXPECT_TRUE(screen.gc->isShowGameComplete);
  EXPECT_FALSE(boss->gameObject()->activeSelf()) << "switched off in the dialog's frame";
  EXPECT_NEAR(frames * Time::kFrameStep, 2.0, 2 * Time::kFrameStep);
  boss->Die();  // once only
  EXPECT_FLOAT_EQ(GameData::scores, 500);
}

// A hit opens a 2 s window: later hits inside it are refused, and the hero meanwhile passes through
// every live enemy.
TEST_F(BossFramework, HitsInsideTheTwoSecondWindowAreRefused) {
  struct Case {
    double after;
    int hitsLeft;
  };
  for (const Case& c : {Case{0.5, 4}, Case{1.9, 4}, Case{2.1, 3}}) {
    SCOPED_TRACE(c.after);
    TearDown();
    SetUp();
    Ground(-20, 20, kGround);
    HeroAt(0);
    BossBase* boss = StillBoss(6, kGround + 3, 5);
    EnterArena();
    Run(2);
    boss->Hurt();
    EXPECT_FALSE(boss->hurtable);
    EXPECT_FALSE(EnemiesTouchHero());
    EXPECT_TRUE(hero->chekHitBoss);
    EXPECT_EQ(boss->gameObject()->layer(), 0);
    Run(FramesFor(c.after));
    EXPECT_EQ(EnemiesTouchHero(), c.after > 2);
    boss->Hurt();
    EXPECT_EQ(boss->totalHit, c.hitsLeft);
  }
}

TEST_F(BossFramework, TheBlinkIsTenStepsOfAFloatTimerThenEverythingComesBack) {
  Ground(-20, 20, kGround);
  HeroAt(0);
  BossBase* boss = StillBoss(6, kGround + 3);
  EnterArena();
  Run(2);
  boss->Hurt();
  int frames = 0, blinks = boss->sAnim->color.a < 1 ? 1 : 0;
  float alpha = boss->sAnim->color.a;
  while (!boss->hurtable && frames < 400) {
    Run(1);
    ++frames;
    if (boss->sAnim->color.a < 1 && alpha == 1) ++blinks;
    alpha = boss->sAnim->color.a;
  }
  EXPECT_EQ(blinks, 10);
  // Twenty waits of 0.1 s: 2 s, give or take a frame per wait.
  EXPECT_GE(frames * Time::kFrameStep, 2.0 - 1e-6);
  EXPECT_LE(frames * Time::kFrameStep, 2.0 + 20 * Time::kFrameStep);
  EXPECT_EQ(boss->timer, 0);
  EXPECT_EQ(boss->gameObject()->layer(), 12);
  EXPECT_FALSE(hero->chekHitBoss);
  EXPECT_TRUE(EnemiesTouchHero());
}

// The hero walks into a boss that hangs at his height: what the touch does, by his state.
TEST_F(BossFramework, BodyContactTable) {
  enum class Outcome { BossDies, HeroShrinks, Nothing, HeroDies };
  struct Case {
    const char* name;
    bool shield, big, jumping, immortal, bossBlinking, bossDead;
    Outcome outcome;
  };
  const Case cases[] = {
      {"shield", true, false, false, false, false, false, Outcome::BossDies},
      {"big on the ground", false, true, false, false, false, false, Outcome::HeroShrinks},
      {"big in the air", false, true, true, false, false, false, Outcome::Nothing},
      {"small at rest", false, false, false, false, false, false, Outcome::HeroDies},
      {"small jumping", false, false, true, false, false, false, Outcome::Nothing},
      {"immortal", false, false, false, true, false, false, Outcome::Nothing},
      {"boss blinking", false, false, false, false, true, false, Outcome::Nothing},
      {"boss dead, shield", true, false, false, false, false, true, Outcome::Nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    GameData::level = 20;
    Ground(-20, 20, kGround);
    TavloPlayerController* h = HeroAt(0);
    BossBase* boss = StillBoss(3, kGround + 0.6f, 3);
    boss->gameObject()->name = "boss_test";
    EnterArena();
    Run(3);
    if (c.bossDead) {
      boss->state = BossBase::StateBoss::die;
      boss->Die();
    }
    if (c.bossBlinking) boss->hurtable = false;
    GameData::playerHasSheild = c.shield;
    GameData::playerHasMush = c.big;
    h->immotal = c.immortal;
    const int killed = Killed();
    const float scoreBefore = GameData::scores;
    if (c.jumping) {
      // Rising, with his own stomp and head checks held off so that only the touch acts.
      h->chekHitBoss = true;
      h->transform().SetPosition(h->transform().position() + Vector3{0, 0.8f, 0});
      h->rig2d->SetVelocity({0, 3});
      Engine::Get().RunFrame();  // his ground test of this frame: in the air
    }
    // The boss comes down onto the hero where he is.
    boss->transform().SetPosition(h->transform().position());
    Engine::Get().RunFrame();
    Engine::Get().RunFrame();
    switch (c.outcome) {
      case Outcome::BossDies:
        EXPECT_TRUE(boss->died());
        EXPECT_EQ(boss->totalHit, 3) << "hits and bar are left as they are";
        EXPECT_EQ(Killed() - killed, 1);
        EXPECT_TRUE(GameData::playerHasSheild);
        break;
      case Outcome::HeroShrinks:
        EXPECT_FALSE(GameData::playerHasMush);
        EXPECT_TRUE(h->immotal);
        EXPECT_FALSE(EnemiesTouchHero());
        Run(FramesFor(1.1));
        EXPECT_TRUE(EnemiesTouchHero() || h->immotal) << "on again after 1 s unless his own blink holds it off";
        break;
      case Outcome::HeroDies:
        EXPECT_TRUE(h->playerDie->die);
        break;
      case Outcome::Nothing:
        EXPECT_FALSE(h->playerDie->die);
        EXPECT_EQ(GameData::playerHasMush, c.big);
        EXPECT_EQ(boss->died(), c.bossDead);
        EXPECT_EQ(Killed(), killed) << "a dead boss is not counted again";
        EXPECT_FLOAT_EQ(GameData::scores, scoreBefore);
        break;
    }
  }
}

// A revive or replay reloads the screen: a hit window (or a blink) that was running switched the
// hero's contacts with every enemy and with the older boss off, and the new screen puts them back.
TEST_F(BossFramework, APlayScreenStartsWithTheHeroTouchingEnemiesAgain) {
  Physics2D::IgnoreLayerCollision(8, 12, true);
  Physics2D::IgnoreLayerCollision(8, 11, true);
  Run(1);
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 12));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 11));
}

TEST_F(BossFramework, TheReportShowsTheBossAndNullWithout) {
  EXPECT_EQ(BossStatus::Current(), nullptr);
  Ground(-20, 20, kGround);
  HeroAt(0);
  BossBase* boss = StillBoss(6, kGround + 3, 2);
  Run(2);
  BossStatus::View v = BossStatus::Current()->BossView();
  EXPECT_EQ(v.kind, "bossTest");
  EXPECT_FALSE(v.fightStarted);
  EnterArena();
  Run(1);
  boss->Hurt();
  v = BossStatus::Current()->BossView();
  EXPECT_TRUE(v.fightStarted);
  EXPECT_EQ(v.hitsLeft, 1);
  EXPECT_FALSE(v.hurtable);
  EXPECT_FLOAT_EQ(v.healthBar, 0.5f);
  EXPECT_EQ(v.state, "idle");
  Run(FramesFor(2.2));
  boss->Hurt();
  Run(FramesFor(2.5));
  v = BossStatus::Current()->BossView();
  EXPECT_TRUE(v.dead) << "a switched-off boss still shows";
  EXPECT_EQ(v.state, "die");
  EXPECT_EQ(v.healthBar, 0);
}

}  // namespace
}  // namespace tavlo::test
