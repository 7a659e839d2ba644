/*
 * Pins the order and number of component callbacks by comparing a shared trace of entries such as
 * "a.Awake" with the expected sequence. Tests build objects, attach Recorder components, step the
 * engine with Frames and then read Trace, Count or IndexOf. Small helper components create,
 * destroy or deactivate objects from inside a callback, where the engine is in the middle of its
 * own pass. The expected times assume 60 frames per second.
 */
#include "CoreTestUtil.h"
#include "engine/core/SceneManager.h"

namespace tavlo::test {
namespace {

using Lifecycle = EngineTest;

TEST_F(Lifecycle, AwakeAndOnEnableAtCreationStartBeforeFirstUpdate) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Recorder>("a");
  // Checked before any frame has run: both calls happen inside AddComponent, while Start waits for
  // the frame loop.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  Frames(2);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
}

TEST_F(Lifecycle, DisabledComponentStartsOnlyOnceEnabled) {
  GameObject* go = GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>("a");
  r->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(Count("a.Start"), 0);
  EXPECT_EQ(Count("a.Update"), 0);
  r->SetEnabled(true);
  Frames(2);
  EXPECT_EQ(Count("a.Start"), 1);
  EXPECT_EQ(Count("a.Update"), 2);
}

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivation) {
  GameObject* go = GameObject::Create("a");
  go->SetActive(false);
  go->AddComponent<Recorder>("a");
  Frames(1);
  // While the object is inactive even Awake is held back, so adding a component leaves no trace.
  EXPECT_TRUE(Trace().empty());
  go->SetActive(true);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  go->SetActive(false);
  go->SetActive(true);
  // Awake belongs to the first activation alone; going off and on again adds one OnDisable and a
  // second OnEnable.
  EXPECT_EQ(Count("a.Awake"), 1);
  EXPECT_EQ(Count("a.OnEnable"), 2);
  EXPECT_EQ(Count("a.OnDisable"), 1);
}

TEST_F(Lifecycle, LoadedSceneWakesEverythingBeforeAnyStart) {
  SceneManager::RegisterScene("core-test-scene", [] {
    for (const char* n : {"x", "y"}) {
      GameObject* go = GameObject::Create(n);
      go->AddComponent<Recorder>(std::string(n) + "1");
      go->AddComponent<Recorder>(std::string(n) + "2");
    }
  });
  ASSERT_TRUE(SceneManager::LoadScene("core-test-scene"));
  Frames(2);
  // y2 is created last and x1 starts first, so comparing these two shows that waking the scene is
  // finished before starting begins.
  int lastWake = std::max(IndexOf("y2.OnEnable"), IndexOf("y2.Awake"));
  EXPECT_LT(lastWake, IndexOf("x1.Start"));
  // Creation order of objects, then the order components were added.
  EXPECT_LT(IndexOf("x1.Start"), IndexOf("x2.Start"));
  EXPECT_LT(IndexOf("x2.Start"), IndexOf("y1.Start"));
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "core-test-scene");
}

class SpawnInStart : public ComponentOf<SpawnInStart> {
 public:
  void Start() override {
    Trace().push_back("spawner.Start");
    GameObject::Create("child")->AddComponent<Recorder>("child");
  }
};

TEST_F(Lifecycle, ObjectCreatedDuringStartWakesAtOnceAndStartsBeforeItsFirstUpdate) {
  GameObject::Create("s")->AddComponent<SpawnInStart>();
  Frames(1);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"spawner.Start", "child.Awake", "child.OnEnable", "child.Start",
                                               "child.Update"}));
}

TEST_F(Lifecycle, UpdatesFollowCreationOrderThenComponentOrder) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  // b gets its component before a does, yet a1 must update first: the age of the object outranks
  // the age of the component.
  b->AddComponent<Recorder>("b1");
  a->AddComponent<Recorder>("a1");
  a->AddComponent<Recorder>("a2");
  Frames(2);
  Trace().clear();
  Frames(1);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"a1.Update", "a2.Update", "b1.Update"}));
}

// Asks twice for its own object's destruction from inside Update, so the engine has to fold
// repeated requests into one and keep the object valid until the callback returns.
class DestroyInUpdate : public ComponentOf<DestroyInUpdate> {
 public:
  bool ranAfter = false;
  void Update() override {
    Destroy(gameObject());
    Destroy(gameObject());  // harmless
    ranAfter = true;        // the current callback goes on
    Trace().push_back("d.Update");
  }
};

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndRefsReadEmpty) {
  GameObject* go = GameObject::Create("d");
  auto* d = go->AddComponent<DestroyInUpdate>();
  go->AddComponent<Recorder>("r");
  // Taken while both targets are alive; they do not prolong the lifetime and must turn false once
  // the frame has ended.
  Ref<GameObject> ref(go);
  Ref<DestroyInUpdate> cref(d);
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(cref);
  // The second component still updated in that frame, then both were destroyed once.
  EXPECT_EQ(Count("r.Update"), 1);
  EXPECT_EQ(Count("r.OnDestroy"), 1);
  EXPECT_EQ(Engine::Get().liveObjectCount(), 0u);
}

TEST_F(Lifecycle, DelayedDestroyEarliestDeadlineWins) {
  GameObject* go = GameObject::Create("a");
  Ref<GameObject> ref(go);
  // The 0.5 s request must win whatever the call order: the object lives after 25 frames and is
  // gone after 35, well before the 1 s request would fall due.
  Destroy(go, 1.0f);
  Destroy(go, 0.5f);
  Destroy(go, 2.0f);
  Frames(25);  // 0.4166 s
  EXPECT_TRUE(ref);
  Frames(10);  // 0.583 s
  EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyingParentTakesChildrenAndFiresOnDestroyOnce) {
  GameObject* p = GameObject::Create("p");
  GameObject* c = GameObject::Create("c", p);
  c->AddComponent<Recorder>("c");
  Ref<GameObject> cref(c);
  Destroy(p);
  Frames(1);
  EXPECT_FALSE(cref);
  EXPECT_EQ(Count("c.OnDisable"), 1);
  EXPECT_EQ(Count("c.OnDestroy"), 1);
}

// Switches off its own object in the middle of Update; the flag set afterwards shows that control
// came back to the callback.
class DeactivateSelf : public ComponentOf<DeactivateSelf> {
 public:
  bool after = false;
  void Update() override {
    gameObject()->SetActive(false);
    after = true;
  }
};

TEST_F(Lifecycle, SetActiveFalseTakesEffectAtOnceWithoutAbortingTheCaller) {
  GameObject* p = GameObject::Create("p");
  auto* d = p->AddComponent<DeactivateSelf>();
  p->AddComponent<Recorder>("p2");
  GameObject* c = GameObject::Create("c", p);
  c->AddComponent<Recorder>("c");
  Frames(1);
  EXPECT_TRUE(d->after);
  EXPECT_FALSE(c->activeInHierarchy());
  // The child's own flag stays true; it is inactive just because its parent is, which is why the
  // two getters differ here.
  EXPECT_TRUE(c->activeSelf());
  EXPECT_EQ(Count("p2.Update"), 0);  // disabled before its turn
  EXPECT_EQ(Count("c.OnDisable"), 1);
  Frames(1);
  EXPECT_EQ(Count("c.Update"), 0);
}

}  // namespace
}  // namespace tavlo::test
