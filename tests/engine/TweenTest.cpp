// Tweens: moves, paths and fades at durations 0 and > 0, kills, destroyed targets, time scale.
#include "PresentTestUtil.h"
#include "engine/anim/Tween.h"
#include "engine/render/SpriteRenderer.h"

namespace tavlo::test {
namespace {

using TweenTest = PresentTest;

// One tween to try: start launches it on a fresh target and read takes the single number to
// compare. duration must equal the value that start passes to the tween, because the loop uses it
// to choose between the checks for an instant and a timed run.
struct Case {
  const char* name;
  float duration;
  std::function<TweenHandle(GameObject*)> start;
  std::function<float(GameObject*)> read;
  float expectHalf;  // value half-way through (ignored for duration 0)
  float expectEnd;
};

TEST_F(TweenTest, TableOfTweensReachTheirEndAndCallOnCompleteOnce) {
  auto x = [](GameObject* g) { return g->transform().position().x; };
  auto y = [](GameObject* g) { return g->transform().position().y; };
  auto ly = [](GameObject* g) { return g->transform().localPosition().y; };
  auto alpha = [](GameObject* g) { return g->GetComponent<SpriteRenderer>()->color.a; };
  std::vector<Case> cases;
  // Each kind of tween is listed twice, once instant and once lasting a second, with the same end
  // value. The target starts at world (2, 1), so moveX to 4 is at 3 half-way, and the relative
  // moveY by -2 goes from 1 through 0 to -1.
  for (float d : {0.f, 1.f}) {
    cases.push_back({"moveX", d, [d](GameObject* g) { return Tween::MoveX(g, 4.f, d); }, x, 3.f, 4.f});
    cases.push_back({"moveY relative", d, [d](GameObject* g) { return Tween::MoveY(g, -2.f, d, TweenSpace::World, true); },
                     y, 0.f, -1.f});
    cases.push_back({"moveY local", d, [d](GameObject* g) { return Tween::MoveY(g, 5.f, d, TweenSpace::Local); }, ly, 3.5f, 5.f});
    cases.push_back({"move", d, [d](GameObject* g) { return Tween::Move(g, {2.f, 3.f, 0.f}, d); }, x, 2.f, 2.f});
    // The path begins at the target's own position, x 2, which is not in the list. The whole way
    // is 2 to 6, so half of it is 4.
    cases.push_back({"path", d, [d](GameObject* g) { return Tween::Path(g, {{4, 1, 0}, {6, 1, 0}}, d); }, x, 4.f, 6.f});
    cases.push_back({"fade", d,
                     [d](GameObject* g) { return Tween::Fade(g->GetComponent<SpriteRenderer>(), Color{1, 1, 1, 0}, d); },
                     alpha, 0.5f, 0.f});
  }
  for (const Case& c : cases) {
    Engine::Get().Reset();
    GameObject* parent = GameObject::Create("parent");
    // The offset makes world y 1 and local y 2 differ, so a tween that mixed up the two spaces
    // would miss its values. The local move runs from 2 to 5 and passes 3.5.
    parent->transform().SetPosition({0, -1, 0});
    GameObject* g = GameObject::Create("target", parent);
    g->transform().SetPosition({2, 1, 0});  // local y 2 under the parent
    g->AddComponent<SpriteRenderer>();
    int completes = 0;
    // The handler is attached after the tween has started. An instant tween is already at its end
    // value by then, yet its handler must still run, at the latest during the next frame.
    c.start(g).OnComplete([&] { ++completes; });
    if (c.duration == 0) {
      EXPECT_NEAR(c.read(g), c.expectEnd, 1e-3f) << c.name << ": a zero duration puts the end at once";
      Frames(1);
    } else {
      Frames(30);
      EXPECT_NEAR(c.read(g), c.expectHalf, 0.06f) << c.name << " half-way";
      EXPECT_EQ(completes, 0) << c.name;
      // 61 frames in total, one more than the second needs, so rounding in the summed frame times
      // cannot leave the tween just short of its end.
      Frames(31);
    }
    EXPECT_NEAR(c.read(g), c.expectEnd, 1e-3f) << c.name << " d=" << c.duration;
    EXPECT_EQ(completes, 1) << c.name << " d=" << c.duration;
    // More frames after the end would expose a handler that is called again.
    Frames(5);
    EXPECT_EQ(completes, 1) << c.name;
    EXPECT_FALSE(Tween::IsTweening(g)) << c.name;
  }
}

TEST_F(TweenTest, SingleAxisMovesOnOneObjectDoNotFight) {
  GameObject* g = GameObject::Create("boss");
  Tween::MoveX(g, 6.f, 1.f);
  // Ends at half time while the x move goes on. If either tween wrote back a whole position
  // remembered from its start, it would undo the other's axis.
  Tween::MoveY(g, 3.f, 0.5f);
  Frames(61);
  EXPECT_NEAR(g->transform().position().x, 6.f, 1e-3f);
  EXPECT_NEAR(g->transform().position().y, 3.f, 1e-3f);
}

TEST_F(TweenTest, KillMidwayStopsWithoutOnComplete) {
  GameObject* g = GameObject::Create("cam");
  bool done = false;
  Tween::MoveX(g, 10.f, 1.f).OnComplete([&] { done = true; });
  Frames(30);
  // Kill returns how many tweens it ended, here the single move.
  EXPECT_EQ(Tween::Kill(g), 1);
  const float x = g->transform().position().x;
  Frames(60);
  EXPECT_FLOAT_EQ(g->transform().position().x, x);
  EXPECT_FALSE(done);
  // Kill with complete jumps to the end and reports it.
  Tween::MoveX(g, 10.f, 1.f).OnComplete([&] { done = true; });
  Frames(10);
  // No frame runs after this call, so the jump to 10 and the call of the handler must both happen
  // inside Kill.
  Tween::Kill(g, true);
  EXPECT_FLOAT_EQ(g->transform().position().x, 10.f);
  EXPECT_TRUE(done);
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenSilently) {
  GameObject* g = GameObject::Create("bat");
  auto* sr = g->AddComponent<SpriteRenderer>();
  bool done = false;
  Tween::MoveY(g, 5.f, 1.f).OnComplete([&] { done = true; });
  // This tween targets a component, the other the object itself. Destroying the object has to end
  // both, without calling either handler.
  Tween::Fade(sr, Color{1, 1, 1, 0}, 1.f).OnComplete([&] { done = true; });
  Frames(20);
  Destroy(g);
  Frames(60);  // ASan would catch a write to the freed object
  EXPECT_FALSE(done);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, PausedAtTimeScaleZeroUnlessUnscaled) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  Tween::MoveX(a, 1.f, 1.f);
  Tween::MoveX(b, 1.f, 1.f).SetUnscaled();
  Time::timeScale = 0;
  Frames(30);
  EXPECT_FLOAT_EQ(a->transform().position().x, 0.f);
  EXPECT_NEAR(b->transform().position().x, 0.5f, 0.02f);
  Time::timeScale = 1;
  // The first object must be near 0.5 after these 30 frames, not at 1: paused time is not made up
  // later.
  Frames(30);
  EXPECT_NEAR(a->transform().position().x, 0.5f, 0.02f);
}

TEST_F(TweenTest, NewFadeReplacesTheOld) {
  GameObject* g = GameObject::Create("hero");
  auto* sr = g->AddComponent<SpriteRenderer>();
  int firstDone = 0;
  Tween::Fade(sr, Color{1, 1, 1, 0}, 1.f).OnComplete([&] { ++firstDone; });
  Frames(10);
  // Takes over at an alpha of about 1 - 10/60 = 0.83. Were the old fade still alive, it would
  // finish within the next 60 frames, raise firstDone and pull alpha towards 0.
  Tween::Fade(sr, Color{1, 1, 1, 1}, 0.5f);  // restarted every frame by some callers
  Frames(60);
  EXPECT_EQ(firstDone, 0);
  EXPECT_FLOAT_EQ(sr->color.a, 1.f);
}

TEST_F(TweenTest, PathThroughRepeatedPointsIsSafeAndEven) {
  GameObject* g = GameObject::Create("fly");
  // The first point equals the start and the second is repeated, giving two stretches of length
  // zero. The rest is 4 units in one second, so 15 frames should give about 1 and 30 frames about
  // 2.
  Tween::Path(g, {{0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {4, 0, 0}}, 1.f);
  Frames(15);
  const float q = g->transform().position().x;
  Frames(15);
  const float h = g->transform().position().x;
  // Dividing by the length of a zero stretch would show up here as NaN.
  EXPECT_FALSE(std::isnan(q));
  EXPECT_NEAR(h, 2.f, 0.15f);  // even speed: half the time, half the length
  EXPECT_NEAR(q, 1.f, 0.15f);
  Frames(31);
  EXPECT_NEAR(g->transform().position().x, 4.f, 1e-3f);
  // A path whose points all sit on the start ends at once without dividing by zero.
  Tween::Path(g, {g->transform().position()}, 1.f);
  Frames(61);
  EXPECT_NEAR(g->transform().position().x, 4.f, 1e-3f);
}

TEST(TweenMath, CatmullRomPassesThroughItsPointsAndEasesAreBounded) {
  const Vector3 p0{0, 0, 0}, p1{1, 2, 0}, p2{3, 1, 0}, p3{4, 4, 0};
  // The curve runs from p1 at 0 to p2 at 1. The outer points p0 and p3 only shape it and are not
  // reached.
  EXPECT_EQ(CatmullRom(p0, p1, p2, p3, 0.f), p1);
  const Vector3 end = CatmullRom(p0, p1, p2, p3, 1.f);
  EXPECT_NEAR(end.x, 3.f, 1e-5f);
  EXPECT_NEAR(end.y, 1.f, 1e-5f);
  // Each ease must map 0 to 0 and 1 to 1; otherwise an eased tween would start with a jump or stop
  // beside its target.
  for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InOutSine}) {
    EXPECT_NEAR(ApplyEase(e, 0.f), 0.f, 1e-6f);
    EXPECT_NEAR(ApplyEase(e, 1.f), 1.f, 1e-6f);
  }
}

}  // namespace
}  // namespace tavlo::test
