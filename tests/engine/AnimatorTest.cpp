// The frame animator: parameter-driven transitions, events calling named operations, Play.
#include "PresentTestUtil.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"

namespace tavlo::test {

// Counts the calls made by the animator, so a test can tell how often the run state's event fired.
class AnimEventSink : public ComponentOf<AnimEventSink> {
 public:
  int hits = 0;
  void OnStep() { ++hits; }
};
// The run state's event gives its function as the string "OnStep", so the name registered here and
// the one in the controller text must stay the same.
TAVLO_OPERATION(AnimEventSink, OnStep);

namespace {

// The run state shows anim_b from 0.25 s on, half of its 0.5 s, and its event sits at the same
// moment. A transition from "*" can start in any state, which is how jump, hurt and dead are
// reached. The only way out of hurt is by time, and dead has no frames, just an alpha curve.
const char* kController = R"({
  "parameters": {"speed": "float", "jump": "bool", "hit": "trigger", "lives": "int"},
  "defaultState": "idle",
  "states": [
    {"name": "idle", "frames": ["anim_a"], "length": 1.0},
    {"name": "run", "frames": ["anim_a", "anim_b"], "length": 0.5, "events": [{"time": 0.25, "function": "OnStep"}]},
    {"name": "jump", "frames": ["anim_b"], "length": 0.3, "loop": false},
    {"name": "hurt", "frames": ["anim_b"], "length": 0.2, "loop": false},
    {"name": "dead", "length": 1.0, "loop": false, "curves": [{"property": "alpha", "keys": [[0, 1], [1, 0]]}]}
  ],
  "transitions": [
    {"from": "idle", "to": "run", "when": [["speed", ">", 0.1]]},
    {"from": "run", "to": "idle", "when": [["speed", "<", 0.1]]},
    {"from": "*", "to": "jump", "when": [["jump", "true"]]},
    {"from": "jump", "to": "idle", "when": [["jump", "false"]]},
    {"from": "*", "to": "hurt", "when": [["hit"]]},
    {"from": "hurt", "to": "idle", "exitTime": 1.0},
    {"from": "*", "to": "dead", "when": [["lives", "==", 0]]}
  ]
})";

class AnimatorTest : public PresentTest {
 protected:
  void SetUp() override {
    PresentTest::SetUp();
    a = SolidSprite("anim_a", 0xff0000ff);
    b = SolidSprite("anim_b", 0x00ff00ff);
    go = GameObject::Create("hero");
    sr = go->AddComponent<SpriteRenderer>();
    sink = go->AddComponent<AnimEventSink>();
    anim = go->AddComponent<Animator>();
    auto c = AnimatorController::Parse("test", kController);
    // A controller that fails to parse comes back with a single state, so the count catches it
    // here. A fatal failure in SetUp also keeps the test body from running.
    ASSERT_EQ(c->states.size(), 5u);
    anim->SetController(c);
    // The "*" transition to dead holds while lives is 0, so lives needs another value before the
    // first frame of any test.
    anim->SetInteger("lives", 3);
  }
  Sprite a, b;
  GameObject* go = nullptr;
  SpriteRenderer* sr = nullptr;
  AnimEventSink* sink = nullptr;
  Animator* anim = nullptr;
};

TEST_F(AnimatorTest, ParametersDriveTransitionsAndFrames) {
  EXPECT_EQ(anim->currentStateName(), "idle");
  EXPECT_EQ(sr->sprite, a);  // the default state's first frame shows at once
  anim->SetFloat("speed", 1.f);
  Frames(1);
  EXPECT_EQ(anim->currentStateName(), "run");
  Frames(18);  // 0.3 s into a 0.5 s loop of two frames: the second frame
  EXPECT_EQ(sr->sprite, b);
  anim->SetBool("jump", true);
  Frames(1);
  EXPECT_EQ(anim->currentStateName(), "jump");
  Frames(3);
  EXPECT_EQ(anim->currentStateName(), "jump");  // any-state never re-enters the state itself
  anim->SetBool("jump", false);
  // Speed must drop along with jump: at 1.0 it is above the 0.1 threshold, and idle would be free
  // to leave for run again.
  anim->SetFloat("speed", 0.f);
  Frames(1);
  EXPECT_EQ(anim->currentStateName(), "idle");
}

TEST_F(AnimatorTest, TriggerIsConsumedAndExitTimeReturns) {
  anim->SetTrigger("hit");
  Frames(1);
  EXPECT_EQ(anim->currentStateName(), "hurt");
  Frames(6);  // 0.1 s of a 0.2 s state
  EXPECT_EQ(anim->currentStateName(), "hurt");
  // 6 + 7 frames are about 0.217 s, just past the 0.2 s length of hurt. An exitTime of 1.0 means
  // one full length of the state.
  Frames(7);
  EXPECT_EQ(anim->currentStateName(), "idle");  // and the trigger did not fire again
  Frames(3);
  EXPECT_EQ(anim->currentStateName(), "idle");
}

TEST_F(AnimatorTest, EventCallsTheNamedOperationOncePerLoop) {
  anim->SetFloat("speed", 1.f);
  Frames(1);
  ASSERT_EQ(anim->currentStateName(), "run");
  Frames(60);  // one second: two loops of 0.5 s, each passing 0.25 s once
  EXPECT_EQ(sink->hits, 2);
}

TEST_F(AnimatorTest, UnknownOrMistypedParameterIsANoOp) {
  const int errors = Log::errorCount;
  anim->SetBool("nope", true);
  anim->SetFloat("jump", 5.f);   // a bool set as a float
  anim->SetTrigger("speed");     // a float set as a trigger
  anim->SetInteger("speed", 7);
  // If the writes to jump or speed had been accepted, these frames would give the transitions time
  // to fire: 7 is well over the 0.1 that starts run. Staying in idle shows that they were dropped.
  Frames(2);
  EXPECT_EQ(anim->currentStateName(), "idle");
  EXPECT_FALSE(anim->GetBool("nope"));
  EXPECT_FLOAT_EQ(anim->GetFloat("speed"), 0.f);
  EXPECT_EQ(Log::errorCount, errors);
}

TEST_F(AnimatorTest, PlayKeepsARunningStateAndCurvesAnimate) {
  anim->Play("dead");
  Frames(30);
  EXPECT_NEAR(sr->color.a, 0.5f, 0.02f);
  // The curve falls from 1 to 0 over one second, so 45 frames in all give an alpha of 0.25. Had
  // this call restarted the state, the 15 frames after it would leave 0.75.
  anim->Play("dead");  // already playing: goes on
  Frames(15);
  EXPECT_NEAR(sr->color.a, 0.25f, 0.02f);
  anim->Play("dead", 0.f);  // explicit restart
  // No frame runs between the restart and this check, so Play with a start time has to apply the
  // curve at once.
  EXPECT_NEAR(sr->color.a, 1.f, 1e-4f);
  const int errors = Log::errorCount;
  anim->Play("flying");
  EXPECT_EQ(Log::errorCount, errors + 1);
  EXPECT_EQ(anim->currentStateName(), "dead");
}

TEST_F(AnimatorTest, FrozenAtTimeScaleZero) {
  anim->SetFloat("speed", 1.f);
  Frames(1);
  const float t = anim->normalizedTime();
  Time::timeScale = 0;
  // At normal speed 30 frames are a whole loop of run and would pass the event at 0.25 s, so zero
  // hits shows that events stand still together with the time.
  Frames(30);
  EXPECT_FLOAT_EQ(anim->normalizedTime(), t);
  EXPECT_EQ(sink->hits, 0);
}

TEST(AnimatorControllerData, BrokenControllersAreLoggedAndEmpty) {
  // In order: text that is no JSON, no states at all, a transition to an undeclared state, a
  // condition on an undeclared parameter, a transition with neither condition nor exit time, and
  // an unknown parameter type.
  const char* broken[] = {
      "not json",
      R"({"states": []})",
      R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "b", "exitTime": 1}]})",
      R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "a", "when": [["x", "true"]]}]})",
      R"({"states": [{"name": "a"}, {"name": "b"}], "transitions": [{"from": "a", "to": "b"}]})",
      R"({"parameters": {"x": "colour"}, "states": [{"name": "a"}]})",
  };
  for (const char* text : broken) {
    const int errors = Log::errorCount;
    auto c = AnimatorController::Parse("broken", text);
    EXPECT_EQ(Log::errorCount, errors + 1) << text;
    // Callers still get a usable controller with one state named "Empty". The fatal check protects
    // the read of states[0] below.
    ASSERT_EQ(c->states.size(), 1u);
    EXPECT_EQ(c->states[0].name, "Empty");
  }
}

TEST(AnimatorControllerData, ShippedControllersLoad) {
  for (const char* name : {"hero", "bonus_block", "coin", "fade_ui", "worm", "turtle", "spider", "bird", "vbird", "crab",
                           "flower_fly", "mummies", "fireball", "trampoline", "checkpoint"}) {
    // Taken anew for each name, so an error is pinned to the controller that caused it.
    const int errors = Log::errorCount;
    auto c = AnimatorController::Load(name);
    EXPECT_EQ(Log::errorCount, errors) << name;
    EXPECT_NE(c->states[0].name, "Empty") << name;
  }
}

}  // namespace
}  // namespace tavlo::test
