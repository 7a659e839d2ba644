// The scene's event bus and the delayed actions.
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "core/Helper.h"
#include "engine/core/SceneManager.h"
#include "tests/core/GameTestUtil.h"

namespace tavlo::test {
namespace {

// A listener that writes its id to a shared log, so the log shows who was called and in what
// order.
class Listener : public ComponentOf<Listener> {
 public:
  std::vector<std::string>* log = nullptr;
  std::string id;
  void Hear(EventID e) {
    // Passing this as the owner ties the registration to the component. The callback uses its
    // members, so the bus must not call it once the owner is gone. The log has to be set before
    // the event is posted.
    EventDispatcherExtension::RegisterListener(this, e, [this](const std::any&) { log->push_back(id); });
  }
};

// The log lives in the fixture and the listeners hold a pointer to it, so a test clears it in
// place between posts.
class EventBus : public GameTest {
 protected:
  std::vector<std::string> log;
  Listener* Make(const std::string& id) {
    auto* l = GameObject::Create(id)->AddComponent<Listener>();
    l->log = &log;
    l->id = id;
    return l;
  }
};

TEST_F(EventBus, MadeOnFirstUseAndCallsInRegistrationOrder) {
  // HasInstance only asks, whereas Instance makes the bus when there is none; the order of these
  // lines matters for that reason.
  EXPECT_FALSE(EventDispatcher::HasInstance());
  Make("a")->Hear(EventID::WinPlayer);
  ASSERT_TRUE(EventDispatcher::HasInstance());
  EXPECT_NE(GameObject::Find("Singleton - EventDispatcher"), nullptr);
  Make("b")->Hear(EventID::WinPlayer);
  Listener* c = Make("c");
  c->Hear(EventID::WinPlayer);
  c->Hear(EventID::WinPlayer);  // twice: called twice
  Make("d")->Hear(EventID::DiePlayer);
  EventDispatcherExtension::PostEvent(c, EventID::WinPlayer);
  // The listener d waits for another event and so is missing here, while c appears once per
  // registration.
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "c"}));
  log.clear();
  // A post nobody listens to does nothing and makes no entry.
  EventDispatcher::Instance()->PostEvent(EventID::HurtBoss);
  // -1 means the event has no entry at all, which is different from 0, an entry whose listeners
  // were all removed.
  EXPECT_EQ(EventDispatcher::Instance()->ListenerCount(EventID::HurtBoss), -1);
  EXPECT_TRUE(log.empty());
}

TEST_F(EventBus, ArgumentReachesListenersAndRemoveTakesTheLastRegistration) {
  auto* bus = EventDispatcher::Instance();
  std::vector<std::string> seen;
  // The cast needs an int in the argument and throws on anything else, so a post that reaches this
  // callback must carry one.
  EventCallback a = [&](const std::any& arg) { seen.push_back("a" + std::to_string(std::any_cast<int>(arg))); };
  EventCallback b = [&](const std::any&) { seen.push_back("b"); };
  bus->RegisterListener(EventID::HurtBoss, a);
  bus->RegisterListener(EventID::HurtBoss, b);
  bus->RegisterListener(EventID::HurtBoss, a);
  bus->RemoveListener(EventID::HurtBoss, a);  // the second registration of a goes, the first stays
  bus->PostEvent(EventID::HurtBoss, 7);
  // The order tells which registration of a was removed: had the first one gone, b would come
  // before a7.
  EXPECT_EQ(seen, (std::vector<std::string>{"a7", "b"}));
  // A fresh callback with the same body is another callback: nothing to remove.
  bus->RemoveListener(EventID::HurtBoss, EventCallback([&](const std::any&) { seen.push_back("b"); }));
  EXPECT_EQ(bus->ListenerCount(EventID::HurtBoss), 2);
  bus->RemoveListener(EventID::HurtBoss, a);
  bus->RemoveListener(EventID::HurtBoss, b);
  // The emptied entry stays until the next post of its id removes it.
  EXPECT_EQ(bus->ListenerCount(EventID::HurtBoss), 0);
  // The entry is empty, so this post calls nobody; its effect is to drop the entry, taking the
  // count from 0 to -1.
  bus->PostEvent(EventID::HurtBoss, 1);
  EXPECT_EQ(bus->ListenerCount(EventID::HurtBoss), -1);
  bus->RegisterListener(EventID::MeetPlayer, b);
  bus->ClearAllListener();
  EXPECT_EQ(bus->ListenerCount(EventID::MeetPlayer), -1);
}

// A post made inside a listener runs to its end before the outer post goes on, so die comes
// between the two spider callbacks.
TEST_F(EventBus, NestedPostRunsFirstAndListenersMayRegisterDuringAPost) {
  auto* bus = EventDispatcher::Instance();
  std::vector<std::string> seen;
  bus->RegisterListener(EventID::DieBossSpider, [&](const std::any&) {
    seen.push_back("spider1");
    bus->PostEvent(EventID::DiePlayer);  // nested
    // Each run of this listener adds one more late callback. The first post adds one, which the
    // second post calls; the one added during the second would wait for a third.
    bus->RegisterListener(EventID::DieBossSpider, [&](const std::any&) { seen.push_back("late"); });
  });
  bus->RegisterListener(EventID::DieBossSpider, [&](const std::any&) { seen.push_back("spider2"); });
  bus->RegisterListener(EventID::DiePlayer, [&](const std::any&) { seen.push_back("die"); });
  bus->PostEvent(EventID::DieBossSpider);
  // The listener added during the post waits for the next one.
  EXPECT_EQ(seen, (std::vector<std::string>{"spider1", "die", "spider2"}));
  seen.clear();
  bus->PostEvent(EventID::DieBossSpider);
  EXPECT_EQ(seen, (std::vector<std::string>{"spider1", "die", "spider2", "late"}));
}

TEST_F(EventBus, ListenerWhoseOwnerIsGoneIsSkippedAndDropped) {
  Listener* a = Make("minion-a");
  Listener* b = Make("minion-b");
  a->Hear(EventID::DieBossSpider);
  b->Hear(EventID::DieBossSpider);
  Destroy(a->gameObject());
  // The frame lets the destruction take effect before the post.
  Frames(1);
  EventDispatcher::Instance()->PostEvent(EventID::DieBossSpider);
  EXPECT_EQ(log, (std::vector<std::string>{"minion-b"}));
  // The count falls to 1 because the post removed the dead owner's registration as well as
  // skipping it.
  EXPECT_EQ(EventDispatcher::Instance()->ListenerCount(EventID::DieBossSpider), 1);
  // With every owner gone the entry itself goes.
  Destroy(b->gameObject());
  Frames(1);
  log.clear();
  EventDispatcher::Instance()->PostEvent(EventID::DieBossSpider);
  EXPECT_TRUE(log.empty());
  // When a post drops the last registrations itself, it removes the entry in the same pass and no
  // empty one is left behind.
  EXPECT_EQ(EventDispatcher::Instance()->ListenerCount(EventID::DieBossSpider), -1);
}

TEST_F(EventBus, DiesWithItsSceneAndTheNextSceneGetsAFreshOne) {
  SceneManager::RegisterScene("core-bus-a", [] {});
  SceneManager::RegisterScene("core-bus-b", [] {});
  // The load needs a frame to take effect, so the bus is made after it and belongs to the new
  // scene.
  SceneManager::LoadScene("core-bus-a");
  Frames(1);
  std::vector<std::string> seen;
  EventDispatcher::Instance()->RegisterListener(EventID::WinPlayer, [&](const std::any&) { seen.push_back("old"); });
  Ref<EventDispatcher> old = EventDispatcher::Instance();
  SceneManager::LoadScene("core-bus-b");
  Frames(1);
  EXPECT_FALSE(old);
  // This check must come before the next use of Instance, which would make a new bus.
  EXPECT_FALSE(EventDispatcher::HasInstance());
  EventDispatcher::Instance()->RegisterListener(EventID::WinPlayer, [&](const std::any&) { seen.push_back("new"); });
  EventDispatcher::Instance()->PostEvent(EventID::WinPlayer);
  EXPECT_EQ(seen, (std::vector<std::string>{"new"}));
}

TEST_F(EventBus, ASecondBusDestroysItselfWhenItWakes) {
  EventDispatcher* first = EventDispatcher::Instance();
  // A bus added by hand exists until its first frame and then destroys its whole object; the one
  // already in use stays.
  auto* second = GameObject::Create("another bus")->AddComponent<EventDispatcher>();
  Ref<GameObject> secondObject = second->gameObject();
  Frames(1);
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(EventDispatcher::Instance(), first);
}

// ---- Delayed actions ----

class Owner : public ComponentOf<Owner> {
 public:
  int* runs = nullptr;
  void Begin(float s) {
    // The action keeps a copy of the counter's address and does not touch the component. The
    // address is taken when Begin is called, so runs has to be set before that.
    StartCoroutine(Helper::StartAction([r = runs] { ++*r; }, s));
  }
};

class DelayedAction : public GameTest {};

TEST_F(DelayedAction, RunsOnceAfterItsGameTimeNeverAtOnceAndFreezesAtTimeScaleZero) {
  int runs = 0;
  auto* o = GameObject::Create("owner")->AddComponent<Owner>();
  o->runs = &runs;
  o->Begin(0.5f);
  EXPECT_EQ(runs, 0);  // never inside the call
  Frames(20);          // 1/3 s
  EXPECT_EQ(runs, 0);
  Time::timeScale = 0;
  // Two seconds' worth of frames at time scale 0 add nothing to the delay.
  Frames(120);
  EXPECT_EQ(runs, 0);
  Time::timeScale = 1;
  // With the 20 frames from before the freeze this makes 32, about 0.53 s, just past the delay of
  // 0.5 s.
  Frames(12);
  EXPECT_EQ(runs, 1);
  Frames(60);
  EXPECT_EQ(runs, 1);
  o->Begin(0);  // a zero delay still waits for a later frame
  EXPECT_EQ(runs, 1);
  Frames(1);
  EXPECT_EQ(runs, 2);
}

TEST_F(DelayedAction, DoesNotRunWhenItsObjectIsSwitchedOffOrDestroyed) {
  int runs = 0;
  auto* off = GameObject::Create("off")->AddComponent<Owner>();
  auto* gone = GameObject::Create("gone")->AddComponent<Owner>();
  off->runs = gone->runs = &runs;
  off->Begin(0.2f);
  gone->Begin(0.2f);
  off->gameObject()->SetActive(false);
  Destroy(gone->gameObject());
  // 0.5 s is well past the delay of 0.2 s, so both actions would have run by now.
  Frames(30);
  // Switching the object on again must not revive the action: being switched off ended it for
  // good.
  off->gameObject()->SetActive(true);
  Frames(30);
  EXPECT_EQ(runs, 0);
}

TEST_F(DelayedAction, ConditionOverloadWaitsForTheCondition) {
  int runs = 0;
  bool ready = false;
  auto* o = GameObject::Create("owner")->AddComponent<Owner>();
  // The second argument is a condition instead of a time. Both lambdas refer to locals of the
  // test, which live as long as the frames run here.
  o->StartCoroutine(Helper::StartAction([&] { ++runs; }, [&] { return ready; }));
  Frames(5);
  EXPECT_EQ(runs, 0);
  ready = true;
  Frames(1);
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace tavlo::test
