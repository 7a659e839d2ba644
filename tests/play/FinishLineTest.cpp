// The end of the shipped levels as a player meets it: the pole cannot be jumped from the last stair,
// the segment touched first pays, a hero behind the pole still finishes, the slide ends with him on
// his feet, the "+ N" label stays where the segment put it, the flag ends at the top of the pole and
// the walk ends inside the castle.
#include <algorithm>
#include <cmath>

#include "LevelEndFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprites.h"
#include "engine/render/TextMesh.h"
#include "hero/FunctionItem.h"
#include "hero/TavloAction.h"
#include "level/Flag.h"

namespace tavlo::test {
namespace {

constexpr float kGround = 2;  // the shipped levels' grass

class FinishLine : public LevelEndPlay {
 protected:
  static Transform* Pole() { return &GameObject::Find("FinishPole")->transform(); }
  static Transform* Castle() { return &GameObject::Find("Castle")->transform(); }
  static Vector3 Pos() { return hero()->transform().position(); }
  static const LevelFinishRecord& Finish() { return TavloAction::finishRecord; }
  // The last stair before the pole: the highest ground box whose right edge lies within 12 units
  // before it; its right edge and its top.
  static std::pair<float, float> LastStair() {
    Transform* map = &GameObject::Find("Map")->transform();
    const float poleX = Pole()->position().x;
    float top = -1e9f, edge = 0;
    for (BoxCollider2D* box : map->gameObject()->GetComponents<BoxCollider2D>()) {
      const Vector2 c = Vector2{map->position().x, map->position().y} + box->offset();
      const float right = c.x + box->size().x / 2, t = c.y + box->size().y / 2;
      if (right <= poleX && right > poleX - 12 && t > top) top = t, edge = right;
    }
    return {edge, top};
  }
  static void Keys(const std::vector<std::pair<int, std::string>>& lines) {
    std::string script;
    for (auto& [offset, what] : lines) script += std::to_string(Time::frameCount + 1 + offset) + " " + what + "\n";
    std::vector<ScriptEvent> events;
    ASSERT_TRUE(Input::ParseScript(script, events).empty());
    Input::SetScript(std::move(events));
  }
  // Level n running, the hero big or small and settled on the ground at x.
  void Start(int n, bool big, float x) {
    TavloAction::finishRecord = LevelFinishRecord{};
    Open(n);
    GameData::playerHasMush = big;
    if (big) hero()->item->SetPlayerHasMush();
    hero()->transform().SetPosition({x, kGround + 1, 0});
    Frames(150);  // the grow routine is over; he stands
  }
  // Flung at the post from its left at height h above the ground, Right held.
  void FlingAtPole(float h) {
    Keys({{0, "key Right down"}});
    hero()->transform().SetPosition({Pole()->position().x - 0.5f, kGround + h, 0});
    hero()->rig2d->SetVelocity({3, 0});
  }
};

// ---- the slide, the label, the flag and the castle ----

TEST_F(FinishLine, TheSlideEndsWithTheHeroStandingOnTheGroundWhateverHisSize) {
  for (bool big : {false, true}) {
    SCOPED_TRACE(big ? "big" : "small");
    SetUp();
    Start(1, big, 140);
    ASSERT_TRUE(hero()->grounded);
    const float standing = Pos().y;
    FlingAtPole(5.5f);
    ASSERT_TRUE(RunUntil([] { return Finish().reached; }, 30));
    ASSERT_TRUE(RunUntil([] { return TavloAction::instance->moveFinish; }, 200));
    const float slideEnd = Pos().y;
    EXPECT_NEAR(slideEnd, standing, 0.02f) << "the slide ends where he stands on the ground";
    Frames(8);
    EXPECT_NEAR(Pos().y, slideEnd, 0.02f) << "no drop after the slide";
    TearDown();
  }
}

TEST_F(FinishLine, TheLabelStaysAtTheSegmentWhileTheHeroWalksIntoTheCastle) {
  Start(1, false, 140);
  FlingAtPole(3.5f);
  ASSERT_TRUE(RunUntil([] { return Finish().reached; }, 30));
  EXPECT_EQ(Finish().poleBonus, 800);
  const Vector3 segment = Pole()->Find("800")->position();
  TextMesh* label = hero()->txtScoreBonus.get();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "+ 800");
  ASSERT_TRUE(RunUntil([] { return Finish().dialogOpened; }, 60 * 8));
  Frames(30);
  const Vector3 at = label->transform().position();
  EXPECT_TRUE(label->gameObject()->activeInHierarchy());
  // It moves only by the small float each contact gives it, towards the point above the hero.
  EXPECT_NEAR(at.x, segment.x, 0.5f);
  EXPECT_NEAR(at.y, segment.y, 0.5f);
  EXPECT_GT(Pos().x - at.x, 4.f) << "the hero walked on without it";
}

TEST_F(FinishLine, TheFlagEndsAtTheTopOfThePole) {
  // Art rows: the flag's first painted row is its upper border; the ball on the pole's top is the
  // part wider than the post (two pixels), and the post ends under it.
  auto painted = [](const Sprite& s, int row) {
    int n = 0;
    for (int x = 0; x < s->Width(); ++x) n += (s->image.At(x, row) & 0xff) != 0;
    return n;
  };
  const Sprite flagArt = Sprites::Get("flag"), topArt = Sprites::Get("pole_top");
  int flagTopRow = 0;
  while (painted(flagArt, flagTopRow) == 0) ++flagTopRow;
  int ballBottomRow = topArt->Height() - 1;
  while (painted(topArt, ballBottomRow) <= 2) --ballBottomRow;
  const float ppu = flagArt->image.pixelsPerUnit;

  Start(1, false, 140);
  FlingAtPole(4.5f);
  ASSERT_TRUE(RunUntil([] { return Finish().reached; }, 30));
  Frames(70);  // the flag's rise takes 1 s
  Flag* flagPart = Pole()->gameObject()->GetComponentInChildren<Flag>();
  ASSERT_NE(flagPart, nullptr);
  const Transform* flag = &flagPart->transform();
  const Transform* top = Pole()->Find("pole_top");
  ASSERT_NE(flag, nullptr);
  ASSERT_NE(top, nullptr);
  const float flagTop = flag->position().y + (flagArt->Height() / 2.f - flagTopRow) / ppu;
  const float poleTop = top->position().y + (topArt->Height() / 2.f - ballBottomRow - 1) / ppu;
  EXPECT_NEAR(flagTop, poleTop, 0.5f / ppu) << "flag " << flagTop << ", pole top " << poleTop;
}

TEST_F(FinishLine, TheWalkEndsInsideTheCastle) {
  Start(1, false, 140);
  FlingAtPole(2.5f);
  ASSERT_TRUE(RunUntil([] { return Finish().dialogOpened; }, 60 * 8));
  Frames(60 * 4);  // the panel's time and more: he stays in
  const float castleX = Castle()->position().x;
  EXPECT_NEAR(Pos().x, castleX, 1.2f) << "inside the castle's picture";
  EXPECT_GT(Pos().y, kGround);
  EXPECT_NEAR(hero()->rig2d->velocity().x, 0, 0.01f);
  EXPECT_FALSE(hero()->playerDie->die);
}

// ---- the pole's score ----

TEST_F(FinishLine, TheSegmentTouchedFirstPays) {
  // His centre's height above the ground when he meets the post, and the segment there.
  struct Case {
    float height;
    int points;
  };
  for (const Case c : {Case{8.3f, 5000}, Case{7.5f, 5000}, Case{5.4f, 2000}, Case{2.6f, 400}}) {
    SCOPED_TRACE(c.height);
    SetUp();
    Start(1, false, 140);
    Keys({{0, "key Right down"}});
    hero()->transform().SetPosition({Pole()->position().x - Flag::kPoleWidth / 2 - 0.2f, kGround + c.height, 0});
    hero()->rig2d->SetVelocity({3, 0});
    ASSERT_TRUE(RunUntil([] { return Finish().reached; }, 120));
    EXPECT_EQ(Finish().poleBonus, c.points);
    TearDown();
  }
}

// ---- the pole cannot be skipped ----

// The highest his feet can be above where he jumped when his front reaches a point d ahead of the
// farthest place he can still jump from: the held jump's rise, then the fall, at any run speed up to
// the fastest.
float HighestFeetAt(float d, float jumpForce, float jumpTime, float gravity, float fastest) {
  float best = 0;
  for (int i = 1; i <= 200; ++i) {
    const float speed = fastest * static_cast<float>(i) / 200;
    const float t = d / speed;
    const float fall = std::max(0.f, t - jumpTime);
    const float rise = jumpForce * std::min(t, jumpTime) + jumpForce * fall - 0.5f * gravity * fall * fall;
    best = std::max(best, rise);
  }
  return best;
}

class PoleRule : public FinishLine, public ::testing::WithParamInterface<int> {};

TEST_P(PoleRule, TheHighestPointReachableFromTheLastStairAtThePoleIsBelowItsTop) {
  Open(GetParam());
  const Vector3 pole = Pole()->position();
  // The post and its top.
  BoxCollider2D* post = Pole()->Find("polePost")->gameObject()->GetComponent<BoxCollider2D>();
  ASSERT_NE(post, nullptr);
  const float postLeft = post->transform().position().x - post->size().x / 2;
  const float postTop = post->transform().position().y + post->offset().y + post->size().y / 2;
  const auto [stairEdge, stairTop] = LastStair();
  ASSERT_GT(stairTop, pole.y) << "a stair before the pole";
  // He can still jump while his rear ground cast (0.3 of his scale behind him) touches the stair,
  // big or small, and his front is his foot circle at the smallest.
  const float takeoff = stairEdge + 0.3f * FunctionItem::kBigScale;
  const float front = TavloPlayerController::kFootRadius * FunctionItem::kSmallScale;
  const float d = postLeft - front - takeoff;
  const float gravity = -Physics2D::gravity().y * hero()->rig2d->gravityScale();
  const float highest = stairTop + HighestFeetAt(d, hero()->jumpForce, hero()->jumpTime, gravity, 1.5f * hero()->speed);
  EXPECT_LT(highest, postTop) << "level " << GetParam() << ": stair edge " << stairEdge << " top " << stairTop
                              << ", post at " << postLeft << " top " << postTop;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, PoleRule, ::testing::Values(1, 2, 3, 6),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

TEST_F(FinishLine, AJumpFromTheTopStairOfLevelSixMeetsThePole) {
  // The farthest, fastest jump: running with the fire button held, jumping at the stair's edge
  // with the jump held to its end, at each of the last frames before he runs off.
  for (int early = 0; early <= 8; early += 2) {
    SCOPED_TRACE(early);
    SetUp();
    Start(6, false, 150);
    const auto [edge, top] = LastStair();
    hero()->transform().SetPosition({edge - 0.8f, top + 0.5f, 0});  // on the top step
    Frames(20);
    Keys({{0, "key Right down"}, {0, "key X down"}});
    // Run to the edge at the fire run's speed, then jump `early` frames before it.
    ASSERT_TRUE(RunUntil([&] { return Pos().x >= edge + 0.15f - 4.5f * early / 60; }, 120));
    Keys({{0, "key Space down"}, {40, "key Space up"}});
    float behindAt = 0;
    RunUntil([&] {
      if (!Finish().reached && Pos().x > Pole()->position().x && behindAt == 0) behindAt = Pos().x;
      return Finish().reached;
    });
    EXPECT_TRUE(Finish().reached);
    EXPECT_EQ(behindAt, 0) << "he got past the pole without touching it";
    Input::SetScript({});
    TearDown();
  }
}

TEST_F(FinishLine, AHeroBehindThePoleStillFinishes) {
  for (int n : {1, 6}) {
    SCOPED_TRACE(n);
    SetUp();
    TavloAction::finishRecord = LevelFinishRecord{};
    Open(n);
    hero()->transform().SetPosition({Pole()->position().x + 2, kGround + 1, 0});
    Frames(30);
    Keys({{0, "key Right down"}});
    ASSERT_TRUE(RunUntil([] { return Finish().dialogOpened; }, 60 * 8)) << "stuck at " << Pos().x;
    EXPECT_TRUE(Finish().reached);
    EXPECT_EQ(Finish().poleBonus, 100) << "the pole's lowest points";
    Input::SetScript({});
    TearDown();
  }
}

}  // namespace
}  // namespace tavlo::test
