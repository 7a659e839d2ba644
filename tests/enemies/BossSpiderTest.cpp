// The spider boss and its minions: the climbs, a minion's death and return, the boss's death taking
// the minions with it, and the threads going off when the hero dies.
#include <cmath>
#include <vector>

#include "BossFixture.h"
#include "enemies/bosses/BossSpider.h"
#include "enemies/bosses/MyLinerender.h"
#include "enemies/bosses/Spider.h"
#include "engine/core/Time.h"

namespace tavlo::test {
namespace {

// Stands the spider boss and its minions over flat ground and follows them by height, score and
// active state. Fight must come first, since it lays the ground and places the hero; the tests
// then make the spiders from templates and step frames. Deaths are checked through state the
// spiders share: the points in GameData and whether enemies can touch the hero.
class SpiderBoss : public BossWorld {
 protected:
  static GameObject* Make(const char* kind, Vector3 at) { return FromTemplate(kind, at); }
  void Fight(float heroX = 52) {
    Ground(20, 80, kGround);
    HeroAt(heroX);
  }
};

TEST_F(SpiderBoss, ClimbsToItsHeightsInTurnStartingWithTheSecond) {
  Fight();
  auto* b = Make("boss_spider", {56, kGround + 3, 0})->GetComponent<BossSpider>();
  EnterArena();
  Run(2);
  // Peaks are measured from the boss's own recorded start, read after it has run two frames.
  const float start = b->posStart.y;
  std::vector<float> peaks;
  float last = b->transform().position().y;
  bool rising = true;
  for (int f = 0; f < 60 * 30 && peaks.size() < 4; ++f) {
    Run(1);
    const float y = b->transform().position().y;
    // The first falling frame shows that the previous height was the top, so last is stored, not
    // y. Clearing rising keeps the rest of the descent from adding more peaks.
    if (rising && y < last) peaks.push_back(last - start), rising = false;
    if (!rising && y > last) rising = true;
    last = y;
  }
  ASSERT_EQ(peaks.size(), 4u);
  // Starting with the second height and wrapping round gives 6, 3, 4 and then 6 again.
  const float want[] = {6, 3, 4, 6};  // the template's heights above its start: 4, 6, 3
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(peaks[i], want[i], 0.1f) << i;
}

TEST_F(SpiderBoss, WithoutHeightsItHangsStillAndSaysSo) {
  Fight();
  GameObject* g = Make("boss_spider", {56, kGround + 3, 0});
  auto* b = g->GetComponent<BossSpider>();
  // Emptied before any frame runs, so the boss never begins a climb with the template's heights.
  b->posRound.clear();
  EnterArena();
  Run(60);
  EXPECT_FLOAT_EQ(b->transform().position().y, kGround + 3);
}

TEST_F(SpiderBoss, AMinionDiesForAHundredAndComesBackSixSecondsLater) {
  Fight(40);
  Make("boss_spider", {56, kGround + 3, 0});
  auto* s = Make("spider_minion", {50, kGround + 7, 0})->GetComponent<Spider>();
  EnterArena();
  Run(3);
  const Vector2 start = s->startPos;
  s->SpiderHurt();
  EXPECT_FLOAT_EQ(GameData::scores, 100);
  EXPECT_FALSE(EnemiesTouchHero()) << "while a minion is dead the hero passes through every enemy";
  // A hurt on a dead minion must give no points, so the total stays at 100.
  s->SpiderHurt();  // dead already
  EXPECT_FLOAT_EQ(GameData::scores, 100);
  int frames = 0;
  // The limit of 600 frames turns a minion that never returns into a failed time check, not an
  // endless loop.
  while (s->die && frames < 600) {
    Run(1);
    ++frames;
  }
  EXPECT_NEAR(frames * Time::kFrameStep, 6.0, 1.5 * Time::kFrameStep);
  EXPECT_TRUE(EnemiesTouchHero());
  EXPECT_NEAR(s->transform().position().x, start.x, 1e-4f);
  // It comes back 0.3 above its start, and kinematic again, so it hangs instead of falling.
  EXPECT_NEAR(s->transform().position().y, start.y + 0.3f, 0.05f);
  EXPECT_TRUE(s->rb->isKinematic());
}

TEST_F(SpiderBoss, ItsDeathKillsTheLiveMinionsAndADeadOneKeepsItsOwnTimer) {
  Fight(40);
  auto* b = Make("boss_spider", {56, kGround + 3, 0})->GetComponent<BossSpider>();
  auto* early = Make("spider_minion", {50, kGround + 7, 0})->GetComponent<Spider>();
  auto* live = Make("spider_minion", {61, kGround + 7, 0})->GetComponent<Spider>();
  EnterArena();
  Run(3);
  early->SpiderHurt();
  Run(FramesFor(3));
  const float before = GameData::scores;
  // With one hit left, the single Hurt below is enough to kill the boss.
  b->totalHit = 1;
  b->Hurt();
  ASSERT_TRUE(b->died());
  EXPECT_TRUE(live->die);
  EXPECT_FLOAT_EQ(GameData::scores - before, 100 + b->score) << "one more minion and the boss";
  // This makes 6.2 seconds since the early minion's death but only 3.2 since the other's. Had the
  // boss's death restarted the early one's timer, it would still be dead here.
  Run(FramesFor(3.2));
  EXPECT_FALSE(early->die) << "back 6 s after its own death";
  EXPECT_TRUE(live->die);
}

TEST_F(SpiderBoss, TheHerosDeathTakesTheThreadsDown) {
  Fight(40);
  GameObject* boss = Make("boss_spider", {56, kGround + 3, 0});
  GameObject* minion = Make("spider_minion", {50, kGround + 7, 0});
  Run(3);
  auto* thread = minion->GetComponentInChildren<MyLinerender>();
  ASSERT_NE(thread, nullptr);
  EXPECT_NEAR(thread->lineLength, 18, 0.05f);
  EXPECT_EQ(thread->gameObject()->transform().Find("SpiderWeb")->gameObject()->layer(), MyLinerender::kWebLayer);
  hero->playerDie->Die();
  Run(2);
  EXPECT_FALSE(thread->gameObject()->activeSelf());
  // The search must include inactive objects, because the thread it looks for has just been
  // switched off.
  EXPECT_FALSE(boss->GetComponentInChildren<MyLinerender>(true)->gameObject()->activeSelf());
  EXPECT_TRUE(minion->activeSelf()) << "only the thread goes";
}

}  // namespace
}  // namespace tavlo::test
