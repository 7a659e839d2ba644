// The stone boss: its attack timeline from the fight's start, the stone's contact table, and what
// its death does to the traps.
#include <cmath>
#include <vector>

#include "BossFixture.h"
#include "enemies/bosses/BossStone.h"
#include "enemies/bosses/BossStoneTrigger.h"
#include "enemies/bosses/Stone.h"
#include "engine/anim/Tween.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/PlayerDie.h"

namespace tavlo::test {
namespace {

// Drives the stone boss through its fight and checks it in two ways: by sampling animations, the
// stone's sprite and the traps' heights frame by frame, and by calling contact handlers directly
// with a chosen collider. Spawn lays the ground and makes the boss, while the hero is placed
// separately beforehand. EnterArena starts the attack clock, so the times in the tests count from
// that call. The boss owns the links to its stone and traps, which the tests read through it.
class StoneBoss : public BossWorld {
 protected:
  BossStone* Spawn(float x) {
    Ground(20, 80, kGround);
    return FromTemplate("boss_stone", {x, kGround + 1, 0})->GetComponent<BossStone>();
  }
  static double Seconds(int frames) { return frames * Time::kFrameStep; }
};

TEST_F(StoneBoss, AttacksEveryThreeAndAHalfSecondsAndDropsItsTrapsEverySecondAttack) {
  HeroAt(30);
  BossStone* b = Spawn(61);
  // The stone and the traps are read only after a few frames, once the boss has had time to set
  // them up.
  Run(3);
  Stone* stone = b->stone.get();
  ASSERT_NE(stone, nullptr);
  ASSERT_EQ(b->traps.size(), 6u);
  const float trapY = b->traps[0]->transform().position().y;
  EXPECT_FLOAT_EQ(b->y, trapY);
  EnterArena();
  std::vector<double> attacks, jumps, rolls, resets, falls, setUps;
  TrackEntry* entry = nullptr;
  bool shown = false, fallen = false;
  const float stoneX = stone->transform().position().x;
  float lastX = 0, stoneAtReset = 0;
  // Nine seconds hold the attacks at 0, 3.5 and 7; the next would come at 10.5.
  for (int f = 0; f < 60 * 9; ++f) {
    Run(1);
    // Comparing entries instead of names lets a second attack count even if no other animation
    // came between.
    if (TrackEntry* e = b->sAnim->GetCurrent(0); e != entry) {
      entry = e;
      if (e && e->animationName == "attack") attacks.push_back(Seconds(f));
      if (e && e->animationName == "jumpUp") jumps.push_back(Seconds(f));
    }
    const bool on = stone->sprite->enabled();
    if (on && !shown) rolls.push_back(Seconds(f));
    if (!on && shown) {
      // The reset may move the stone in the same frame that hides it, so the place where the roll
      // stopped is the x kept from the last visible frame.
      if (resets.empty()) stoneAtReset = lastX;
      resets.push_back(Seconds(f));
    }
    if (on) lastX = stone->transform().position().x;
    shown = on;
    const float y = b->traps[0]->transform().position().y;
    // The slack of 0.05 keeps a tiny shift from counting as a fall. The return is tested for exact
    // equality, since setting up puts the trap back at its first height.
    if (!fallen && y < trapY - 0.05f) falls.push_back(Seconds(f)), fallen = true;
    if (fallen && y == trapY) setUps.push_back(Seconds(f)), fallen = false;
  }
  // The first attack comes with the fight (the meeting's notice), in its first frame.
  auto near = [](const std::vector<double>& got, std::vector<double> want) {
    // Extra events are allowed, but fewer would make the loop read past the end. The assertion
    // leaves only this lambda, so the later lists are still checked.
    ASSERT_GE(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 2.5 * Time::kFrameStep) << i;
  };
  near(attacks, {0, 3.5, 7});
  near(rolls, {1, 4.5, 8});
  near(resets, {3, 6.5});
  // The second attack starts at 3.5 and the jump follows 2 seconds later. The traps drop at 6.5
  // and stand again at 8, while the first attack causes no jump.
  near(jumps, {5.5});
  near(falls, {6.5});
  near(setUps, {8});
  // The roll is linear: 11 units in 3 s, stopped after 2.
  EXPECT_NEAR(stoneX - stoneAtReset, 11.f * 2 / 3, 0.1f);
  // Set up again in a row, 0.7 to 1.2 apart (this boss's largest extra gap is 0.5).
  for (size_t i = 1; i < b->traps.size(); ++i) {
    const float gap = b->traps[i]->transform().position().x - b->traps[i - 1]->transform().position().x;
    EXPECT_GE(gap, 0.7f - 1e-4f);
    EXPECT_LE(gap, 0.7f + b->maxDis + 1e-4f);
  }
}

TEST_F(StoneBoss, StoneContactTable) {
  struct Case {
    const char* name;
    bool big, shield;
    bool shrinks, dies;
  };
  // Being big decides first: the hero shrinks with or without the shield. The shield matters only
  // when he is small, where it saves him.
  const Case cases[] = {
      {"big", true, false, true, false},
      {"big with the shield", true, true, true, false},
      {"small with the shield", false, true, false, false},
      {"small", false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row needs a fresh world, or a dead hero or a stopped roll would carry over into the
    // next.
    TearDown();
    SetUp();
    TavloPlayerController* h = HeroAt(30);
    BossStone* b = Spawn(61);
    EnterArena();
    // The roll lasts from 1 to 3 seconds after the start, so 1.5 falls in the middle of it.
    Run(FramesFor(1.5));  // the stone rolls
    Stone* stone = b->stone.get();
    ASSERT_TRUE(Tween::IsTweening(stone->gameObject()));
    GameData::playerHasMush = c.big;
    GameData::playerHasSheild = c.shield;
    // Called directly, because the hero at 30 is far outside the stone's path.
    stone->OnTriggerEnter2D(h->GetComponent<Collider2D>());
    // A hero who began small also has no mushroom afterwards, so c.big is needed to tell a real
    // shrink from that.
    EXPECT_EQ(!GameData::playerHasMush && c.big, c.shrinks);
    EXPECT_EQ(h->immotal, c.shrinks);
    EXPECT_EQ(h->playerDie->die, c.dies);
    EXPECT_EQ(GameData::playerHasSheild, c.shield) << "the shield stays";
    EXPECT_EQ(Tween::IsTweening(stone->gameObject()), !c.dies) << "a kill stops the roll";
    EXPECT_EQ(stone->circle->enabled(), !c.dies);
  }
}

TEST_F(StoneBoss, TheStoneStopsOnlyABallNamedBullet) {
  HeroAt(30);
  BossStone* b = Spawn(61);
  Run(2);
  for (const char* name : {"Bullet", "Bullet(Clone)"}) {
    GameObject* ball = GameObject::Create(name);
    ball->tag = "Bullet";
    auto* circle = ball->AddComponent<CircleCollider2D>(0.2f);
    b->stone->OnTriggerEnter2D(circle);
    Run(1);
    // The whole name must match: the ball named as a clone keeps its collider although its tag is
    // the same.
    EXPECT_EQ(ball->GetComponent<CircleCollider2D>() == nullptr, std::string(name) == "Bullet") << name;
  }
}

// The hero's own rule for the boss's parts reads the boss's hit window first.
TEST_F(StoneBoss, ItsBodyHurtsTheHeroExceptWhileItBlinks) {
  TavloPlayerController* h = HeroAt(30);
  BossStone* b = Spawn(61);
  EnterArena();
  Run(2);
  Collider2D* body = b->transform().Find("body")->gameObject()->GetComponent<Collider2D>();
  b->GetComponentInChildren<BossStoneTrigger>()->Hurt();
  ASSERT_FALSE(b->hurtable);
  h->GetComponent<TavloAction>()->OnTriggerEnter2D(body);
  EXPECT_FALSE(h->playerDie->die) << "blinking: its parts do nothing";
  // Long enough for the blink to end, so the same contact that did nothing before now kills.
  Run(FramesFor(2.2));
  ASSERT_TRUE(b->hurtable);
  h->GetComponent<TavloAction>()->OnTriggerEnter2D(body);
  EXPECT_TRUE(h->playerDie->die);
}

TEST_F(StoneBoss, AfterItsDeathTheTrapsFadeOutAndNoLongerCollide) {
  HeroAt(30);
  BossStone* b = Spawn(61);
  EnterArena();
  Run(2);
  b->totalHit = 1;
  b->GetComponentInChildren<BossStoneTrigger>()->Hurt();
  ASSERT_TRUE(b->died());
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(8, 12));
  EXPECT_FALSE(b->stone->circle->enabled());
  // The fade needs about a second; by then the alpha must be practically zero.
  Run(FramesFor(1.05));
  for (auto& t : b->traps) {
    EXPECT_FALSE(t->GetComponent<BoxCollider2D>()->enabled());
    EXPECT_LT(t->GetComponent<SpriteRenderer>()->color.a, 0.01f);
  }
}

}  // namespace
}  // namespace tavlo::test
