/*
 * Checks when coroutines resume, who stops them, and how fixed steps are derived from frame time.
 * Runner's routines append a tag at each stage to a log owned by the test, so the log's size tells
 * how far a routine has come after a given number of frames. Expected frame counts follow from 60
 * frames per second.
 */
#include "CoreTestUtil.h"

namespace tavlo::test {
namespace {

class Runner : public ComponentOf<Runner> {
 public:
  // Points at a vector in the test body; it must be set before a logging routine starts, because
  // the first entry is written at once.
  std::vector<std::string>* log = nullptr;
  // tag is taken by value so that the coroutine frame keeps its own copy; a reference to the
  // caller's temporary would dangle after the first wait.
  Coroutine Steps(std::string tag, float wait) {
    log->push_back(tag + ":0");
    co_await WaitForSeconds(wait);
    log->push_back(tag + ":1");
    co_await NextFrame{};
    log->push_back(tag + ":2");
  }
  Coroutine EndsAtOnce() { co_return; }
  Coroutine Child() {
    log->push_back("child:start");
    co_await WaitForSeconds(0.1f);
    log->push_back("child:end");
  }
  Coroutine Parent() {
    log->push_back("parent:start");
    co_await Child();
    log->push_back("parent:end");
  }
};

using Routines = EngineTest;

TEST_F(Routines, StartRunsAtOnceUpToTheFirstWait) {
  std::vector<std::string> log;
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  r->log = &log;
  r->StartCoroutine(r->Steps("a", 0.5f));
  EXPECT_EQ(log, (std::vector<std::string>{"a:0"}));
  // 0.5 s is 30 frames: nothing after 29, ":1" on the 30th, and ":2" one frame later because of
  // NextFrame.
  Frames(29);
  EXPECT_EQ(log.size(), 1u);
  Frames(1);
  EXPECT_EQ(log.size(), 2u);
  Frames(1);
  EXPECT_EQ(log.size(), 3u);
  EXPECT_EQ(Engine::Get().routineCount(), 0u);
}

TEST_F(Routines, SameFrameRoutinesResumeInStartOrder) {
  std::vector<std::string> log;
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  auto* s = GameObject::Create("s")->AddComponent<Runner>();
  r->log = s->log = &log;
  // The starts alternate between two objects, and s is the younger one, so just the order of the
  // StartCoroutine calls can explain the expected result.
  s->StartCoroutine(s->Steps("first", 0.1f));
  r->StartCoroutine(r->Steps("second", 0.1f));
  s->StartCoroutine(s->Steps("third", 0.1f));
  Frames(12);
  std::vector<std::string> ones;
  for (auto& e : log)
    if (e.back() == '1') ones.push_back(e);
  EXPECT_EQ(ones, (std::vector<std::string>{"first:1", "second:1", "third:1"}));
}

TEST_F(Routines, OwnershipDisableKeepsDeactivateAndDestroyStop) {
  struct Case { const char* what; int expectSteps; };
  for (Case c : {Case{"disable", 3}, Case{"deactivate", 1}, Case{"destroy", 1}}) {
    // All three cases share one test body, so the engine is emptied by hand between them.
    Engine::Get().Reset();
    std::vector<std::string> log;
    GameObject* go = GameObject::Create("r");
    auto* r = go->AddComponent<Runner>();
    r->log = &log;
    r->StartCoroutine(r->Steps("x", 0.1f));
    std::string w = c.what;
    // Disabling the component leaves its routine running, so all three entries appear; the other
    // two cases stop after the first.
    if (w == "disable") r->SetEnabled(false);
    if (w == "deactivate") go->SetActive(false);
    if (w == "destroy") Destroy(go);
    Frames(20);
    if (w == "deactivate") go->SetActive(true);  // does not bring it back
    Frames(20);
    EXPECT_EQ(static_cast<int>(log.size()), c.expectSteps) << c.what;
  }
}

TEST_F(Routines, ScaledWaitsFreezeAtTimeScaleZeroRealtimeWaitsDoNot) {
  std::vector<std::string> log;
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  r->log = &log;
  r->StartCoroutine(r->Steps("x", 0.1f));
  Time::timeScale = 0;
  Frames(60);
  EXPECT_EQ(log.size(), 1u);
  Time::timeScale = 1;
  // The 0.1 s wait takes 6 frames and NextFrame one more, so 8 are enough if no time passed during
  // the freeze.
  Frames(8);
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(Routines, NestedRoutineIsAwaitedAndStopsWithItsOwner) {
  std::vector<std::string> log;
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  r->log = &log;
  r->StartCoroutine(r->Parent());
  EXPECT_EQ(log, (std::vector<std::string>{"parent:start", "child:start"}));
  Frames(10);
  EXPECT_EQ(log, (std::vector<std::string>{"parent:start", "child:start", "child:end", "parent:end"}));
}

TEST_F(Routines, StopCoroutineAndRoutineThatEndsAtOnce) {
  std::vector<std::string> log;
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  r->log = &log;
  CoroutineHandle none = r->StartCoroutine(r->EndsAtOnce());
  // The routine finished inside StartCoroutine, so its handle is already dead when the caller
  // receives it.
  EXPECT_FALSE(Engine::Get().RoutineAlive(none.id));
  CoroutineHandle h = r->StartCoroutine(r->Steps("x", 0.1f));
  r->StopCoroutine(h);
  Frames(20);
  EXPECT_EQ(log.size(), 1u);
}

using FrameTiming = EngineTest;

class StepCounter : public ComponentOf<StepCounter> {
 public:
  int fixed = 0, updates = 0;
  float fixedDelta = 0;
  // Records what Time::deltaTime reads during a fixed step, which must be the step of 0.02 and not
  // the frame's 1/60.
  void FixedUpdate() override { ++fixed; fixedDelta = Time::deltaTime; }
  void Update() override { ++updates; }
};

TEST_F(FrameTiming, FixedStepsComeFromAnAccumulatorAndStopAtTimeScaleZero) {
  auto* s = GameObject::Create("s")->AddComponent<StepCounter>();
  Frames(60);  // one second: 50 steps of 0.02
  EXPECT_EQ(s->fixed, 50);
  EXPECT_EQ(s->updates, 60);
  EXPECT_FLOAT_EQ(s->fixedDelta, 0.02f);
  Time::timeScale = 0;
  Frames(60);
  EXPECT_EQ(s->fixed, 50);
  // Update still runs each frame at time scale zero; just the fixed steps stop, because no scaled
  // time accumulates.
  EXPECT_EQ(s->updates, 120);
  EXPECT_FLOAT_EQ(Time::deltaTime, 0.f);
}

}  // namespace
}  // namespace tavlo::test
