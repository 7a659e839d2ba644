// The skeletal stand-in: tracks, completion, waiting on completion, time scale.
#include "PresentTestUtil.h"
#include "engine/anim/SkeletonAnimation.h"

namespace tavlo::test {
namespace {

// Small data set for the parser test. "die" has a duration but no frames and must still be
// accepted, which is why UseData expects three animations.
const char* kSkeleton = R"({
  "initial": {"animation": "idle", "loop": true},
  "animations": {
    "idle": {"duration": 0.5, "frames": ["sk_a", "sk_b"]},
    "attack": {"duration": 0.25, "frames": ["sk_b"]},
    "die": {"duration": 1.0}
  }
})";

// Gives each test an object with a SkeletonAnimation that has no skeleton yet. Tests that play
// something call SetSkeleton first; the parser test works on `data` alone. The two sprites are
// registered under the frame names used in kSkeleton.
class SkeletonTest : public PresentTest {
 protected:
  void SetUp() override {
    PresentTest::SetUp();
    SolidSprite("sk_a", 0xff0000ff);
    SolidSprite("sk_b", 0x0000ffff);
    go = GameObject::Create("boss");
    sk = go->AddComponent<SkeletonAnimation>();
  }
  void UseData() {
    // Parsed data installed as if loaded, so the test needs no file.
    data = SkeletonData::Parse("test", kSkeleton);
    ASSERT_EQ(data->animations.size(), 3u);
  }
  std::shared_ptr<TrackEntry> Set(int track, const char* name, bool loop) {
    return sk->SetAnimation(track, name, loop);
  }
  GameObject* go = nullptr;
  SkeletonAnimation* sk = nullptr;
  std::shared_ptr<SkeletonData> data;
};

// Makes the progress of a coroutine visible: stage 0 is not started, 1 is waiting on track 0, 2 is
// resumed. The tests expect stage 1 straight after StartCoroutine, so the routine must run up to
// its first co_await within that call.
class Waiter : public ComponentOf<Waiter> {
 public:
  Ref<SkeletonAnimation> skeleton;
  int stage = 0;
  Coroutine Run() {
    stage = 1;
    co_await skeleton->WaitForComplete(0);
    stage = 2;
  }
};

TEST_F(SkeletonTest, CompleteFiresAtEachLoopEndAndHoldsAfterAOneShot) {
  sk->SetSkeleton("boss");  // the shipped generic boss
  ASSERT_TRUE(sk->HasAnimation("idle"));
  ASSERT_TRUE(sk->HasAnimation("die"));
  int loops = 0;
  auto e = sk->SetAnimation(0, "run", true);
  ASSERT_TRUE(e);
  const float d = e->duration;
  ASSERT_GT(d, 0.f);
  e->Complete = [&](TrackEntry&) { ++loops; };
  // Enough 60 Hz frames for three loops, plus one to absorb rounding. A duration of 0.5 gives 91
  // frames: the third loop ends at 90 and a fourth would not end before 120.
  const int frames = static_cast<int>(std::ceil(d * 3 * 60)) + 1;
  Frames(frames);
  EXPECT_EQ(loops, 3);
  int ends = 0;
  auto die = sk->SetAnimation(0, "die", false);
  // This handler sits on the component, not on one entry, so it filters by name. It is set before
  // any frame runs and cannot miss the end of "die".
  sk->Complete = [&](TrackEntry& t) { ends += t.animationName == "die"; };
  // The extra 60 frames run a full second past the end, so a one-shot that reported completion
  // repeatedly would push ends above 1.
  Frames(static_cast<int>(std::ceil(die->duration * 60)) + 60);
  EXPECT_EQ(ends, 1);
  ASSERT_EQ(sk->GetCurrent(0), die.get());  // stays current, holding its last pose
  EXPECT_TRUE(die->isComplete());
}

TEST_F(SkeletonTest, SetAnimationReplacesAtOnceAndUnknownNamesKeepTheTrack) {
  sk->SetSkeleton("boss");
  auto first = sk->SetAnimation(1, "idle", true);
  Frames(10);
  auto again = sk->SetAnimation(1, "idle", true);
  EXPECT_NE(first, again);
  EXPECT_EQ(sk->GetCurrent(1), again.get());
  EXPECT_EQ(sk->GetCurrent(1)->trackTime, 0.f);  // restarted although it was the same animation
  // The counter may already hold errors from earlier work, so only its growth is compared.
  const int errors = Log::errorCount;
  EXPECT_FALSE(sk->SetAnimation(1, "moonwalk", true));
  // The animation exists but the track number is refused. Like the unknown name above, this
  // returns null, logs one error and leaves track 1 with its entry.
  EXPECT_FALSE(sk->SetAnimation(5, "idle", true));
  EXPECT_EQ(Log::errorCount, errors + 2);
  EXPECT_EQ(sk->GetCurrent(1), again.get());
}

TEST_F(SkeletonTest, WaitForCompleteResumesARoutine) {
  sk->SetSkeleton("boss");
  auto e = sk->SetAnimation(0, "attack", false);
  auto* w = go->AddComponent<Waiter>();
  w->skeleton = sk;
  w->StartCoroutine(w->Run());
  EXPECT_EQ(w->stage, 1);
  // With a duration of 0.25 this is 15 frames: the routine must still wait after 14 and be resumed
  // by 17. The spare frames leave room for rounding and for the resume itself.
  const int frames = static_cast<int>(std::ceil(e->duration * 60));
  Frames(frames - 1);
  EXPECT_EQ(w->stage, 1);
  Frames(3);
  EXPECT_EQ(w->stage, 2);
}

TEST_F(SkeletonTest, WaitForCompleteEndsWhenTheEntryIsReplaced) {
  sk->SetSkeleton("boss");
  sk->SetAnimation(0, "die", false);
  auto* w = go->AddComponent<Waiter>();
  w->skeleton = sk;
  w->StartCoroutine(w->Run());
  Frames(2);
  // "die" loses its track here before it completes, so its end can no longer wake the routine. The
  // replacement itself has to.
  sk->SetAnimation(0, "idle", true);
  Frames(2);
  EXPECT_EQ(w->stage, 2);  // never left hanging
}

TEST_F(SkeletonTest, FrozenAtTimeScaleZeroAndWhenDisabled) {
  sk->SetSkeleton("boss");
  auto e = sk->SetAnimation(0, "idle", true);
  Frames(5);
  const float t = e->trackTime;
  Time::timeScale = 0;
  Frames(60);
  EXPECT_FLOAT_EQ(e->trackTime, t);
  // Time runs again before the component is disabled, so in the next check only the disabling can
  // hold trackTime still.
  Time::timeScale = 1;
  sk->SetEnabled(false);
  Frames(10);
  EXPECT_FLOAT_EQ(e->trackTime, t);
  sk->SetEnabled(true);
  Frames(1);
  EXPECT_GT(e->trackTime, t);
}

TEST_F(SkeletonTest, DataParsesDurationsAndInitialAnimation) {
  UseData();
  EXPECT_FLOAT_EQ(data->animations.at("attack").duration, 0.25f);
  EXPECT_EQ(data->initialAnimation, "idle");
  EXPECT_EQ(data->animations.at("idle").frames.size(), 2u);
  const int errors = Log::errorCount;
  // An animation without a duration costs one logged error and is dropped, while Parse still
  // returns a usable object.
  auto bad = SkeletonData::Parse("bad", R"({"animations": {"x": {}}})");
  EXPECT_EQ(Log::errorCount, errors + 1);
  EXPECT_TRUE(bad->animations.empty());
}

TEST_F(SkeletonTest, InitialAnimationOfTheDataShowsWithoutASet) {
  sk->SetSkeleton("boss");
  // No frame has run since SetSkeleton, so the initial animation must be on track 0 as soon as
  // that call returns.
  TrackEntry* e = sk->GetCurrent(0);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->animationName, "idle");
  EXPECT_TRUE(e->loop);
}

}  // namespace
}  // namespace tavlo::test

namespace tavlo::test {
namespace {

// Sets an animation from its own Update, as game code does.
class Setter : public ComponentOf<Setter> {
 public:
  Ref<SkeletonAnimation> skeleton;
  std::shared_ptr<TrackEntry> entry;
  // One-shot request: the test raises it between frames and the next Update clears it, so the
  // animation is set exactly once. Not to be confused with the fixture's `go`, which is the game
  // object.
  bool go = false;
  void Update() override {
    if (go) entry = skeleton->SetAnimation(0, "attack", false);
    go = false;
  }
};

TEST_F(SkeletonTest, AnEntrySetDuringAFrameStartsAdvancingOnTheNext) {
  sk->SetSkeleton("boss");
  auto* s = go->AddComponent<Setter>();
  s->skeleton = sk;
  Frames(1);
  s->go = true;
  Frames(1);
  ASSERT_TRUE(s->entry);
  // Set in the middle of a frame, the entry must not be advanced by that same frame. Otherwise it
  // would already stand at 1/60 and lose the start of its first pose.
  EXPECT_EQ(s->entry->trackTime, 0.f);
  Frames(1);
  EXPECT_NEAR(s->entry->trackTime, 1.f / 60, 1e-5f);
}

}  // namespace
}  // namespace tavlo::test
