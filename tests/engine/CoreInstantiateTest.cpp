/*
 * Exercises copying of object trees, the template cache and scene switching. A registered template
 * is built once, stays asleep, and comes to life only as a copy made by Instantiate, whose
 * references into its own tree must lead to the copy. Scenes are registered as functions that fill
 * them. A load request takes effect at the end of a frame, so the scene tests run Frames before
 * they look at the result.
 */
#include "CoreTestUtil.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"

namespace tavlo::test {
namespace {

class Holder : public ComponentOf<Holder> {
 public:
  int value = 0;
  Ref<GameObject> part;      // points inside the tree
  Ref<GameObject> outside;   // points elsewhere
  // The test points this at the holder itself, so references to components are checked as well as
  // those to objects.
  Ref<Holder> sibling;
};

using Templates = EngineTest;

TEST_F(Templates, InstantiateCopiesTheTreeNamesCloneAndRemapsInnerRefs) {
  GameObject* other = GameObject::Create("other");
  GameObject* src = GameObject::Create("enemy");
  src->tag = "Enemy";
  src->SetLayer(12);
  GameObject* head = GameObject::Create("head", src);
  head->transform().SetLocalPosition({0, 1, 0});
  auto* h = src->AddComponent<Holder>();
  h->value = 7;
  h->part = head;
  h->outside = other;
  h->sibling = h;

  GameObject* copy = Instantiate(src, Vector3{5, 2, 0});
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name, "enemy(Clone)");
  EXPECT_EQ(copy->tag, "Enemy");
  EXPECT_EQ(copy->layer(), 12);
  EXPECT_EQ(copy->transform().position(), (Vector3{5, 2, 0}));
  ASSERT_EQ(copy->transform().childCount(), 1);
  GameObject* copyHead = copy->transform().GetChild(0)->gameObject();
  EXPECT_EQ(copyHead->name, "head");  // only the root gets the suffix
  // The head keeps its local offset: (0, 1, 0) under a root placed at (5, 2, 0) gives (5, 3, 0).
  EXPECT_EQ(copyHead->transform().position(), (Vector3{5, 3, 0}));
  auto* ch = copy->GetComponent<Holder>();
  ASSERT_NE(ch, nullptr);
  EXPECT_EQ(ch->value, 7);
  EXPECT_EQ(ch->part.get(), copyHead);
  EXPECT_EQ(ch->outside.get(), other);
  EXPECT_EQ(ch->sibling.get(), ch);
}

TEST_F(Templates, RegisteredTemplateIsCachedAndMayBeChangedBeforeCopying) {
  int builds = 0;
  Resources::RegisterTemplate("Prefabs/Test/coreThing", [&](GameObject* root) {
    ++builds;
    root->AddComponent<Holder>()->value = 1;
    root->AddComponent<Recorder>("t");
  });
  GameObject* t = Resources::Load("Prefabs/Test/coreThing");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->name, "coreThing");
  EXPECT_TRUE(Trace().empty()) << "templates never wake";
  // Load hands out the cached template itself, not a copy, so this change shows up in whatever is
  // instantiated from it later.
  t->GetComponent<Holder>()->value = 42;
  EXPECT_EQ(Resources::Load("Prefabs/Test/coreThing"), t);
  EXPECT_EQ(builds, 1);
  GameObject* c = Instantiate(t);
  EXPECT_EQ(c->GetComponent<Holder>()->value, 42);
  // The trace was empty until now, so both calls come from the copy, Awake before OnEnable.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"t.Awake", "t.OnEnable"}));
}

TEST_F(Templates, MissingOrUnsafeResourceReturnsNone) {
  EXPECT_EQ(Resources::Load("Prefabs/Enemies/nothing-here"), nullptr);
  EXPECT_EQ(Resources::Load("../etc/passwd"), nullptr);
  EXPECT_EQ(Resources::Load("/etc/passwd"), nullptr);
  EXPECT_EQ(Resources::Load("Prefabs/x;rm -rf"), nullptr);
  // Text loading refuses paths that climb out in the same way, with an empty optional in place of
  // a null pointer.
  EXPECT_FALSE(Resources::LoadText("../../etc/passwd").has_value());
}

using Scenes = EngineTest;

TEST_F(Scenes, LoadSwapsAtEndOfFrameKeepingPersistentObjects) {
  SceneManager::RegisterScene("core-a", [] { GameObject::Create("in-a"); });
  SceneManager::RegisterScene("core-b", [] { GameObject::Create("in-b"); });
  SceneManager::RegisterAlias("CoreB", "core-b");
  SceneManager::LoadScene("core-a");
  Frames(1);
  GameObject* keep = GameObject::Create("kept");
  DontDestroyOnLoad(keep);
  // A Ref turns false once its object is destroyed, which lets the test watch the old scene go. A
  // raw pointer would dangle after the swap.
  Ref<GameObject> inA(GameObject::Find("in-a"));
  ASSERT_TRUE(inA);
  ASSERT_TRUE(SceneManager::LoadScene("CoreB"));
  EXPECT_TRUE(inA) << "the swap waits for the end of the frame";
  Frames(1);
  EXPECT_FALSE(inA);
  EXPECT_NE(GameObject::Find("kept"), nullptr);
  EXPECT_NE(GameObject::Find("in-b"), nullptr);
  // The scene was requested by its alias, but the active name is the registered one.
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "core-b");
}

TEST_F(Scenes, UnknownSceneLogsAndChangesNothing) {
  SceneManager::RegisterScene("core-a", [] { GameObject::Create("in-a"); });
  SceneManager::LoadScene("core-a");
  Frames(1);
  int errors = Log::errorCount;
  EXPECT_FALSE(SceneManager::LoadScene("no-such-scene"));
  // The frame gives a wrongly queued load the chance to happen; the old scene must still be there
  // after it.
  Frames(1);
  EXPECT_EQ(Log::errorCount, errors + 1);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "core-a");
  EXPECT_NE(GameObject::Find("in-a"), nullptr);
}

TEST_F(Scenes, AsyncLoadHoldsAtPointNineUntilAllowed) {
  SceneManager::RegisterScene("core-a", [] {});
  SceneManager::RegisterScene("core-b", [] { GameObject::Create("in-b"); });
  SceneManager::LoadScene("core-a");
  Frames(1);
  auto op = SceneManager::LoadSceneAsync("core-b");
  ASSERT_TRUE(op);
  // Has to be set before the next frame, or the load could finish and swap the scene at once.
  op->allowSceneActivation = false;
  Frames(10);
  // Progress stops at 0.9 while activation is held back, however many frames pass, and isDone
  // stays false. Code that waits for 1.0 before allowing activation would wait forever.
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "core-a");
  op->allowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "core-b");
}

}  // namespace
}  // namespace tavlo::test
