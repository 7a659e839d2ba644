// Contact callbacks: Enter/Stay/Exit per collider pair, teardown exits, rebuild silence, layer switches.
#include <functional>

#include "PhysicsTestUtil.h"
#include "engine/physics/EdgeCollider2D.h"

namespace tavlo::test {
namespace {

using Contacts = PhysicsTest;

// Moves its object by transform every frame (a tweened platform).
class TransformMover : public ComponentOf<TransformMover> {
 public:
  Vector2 perSecond;
  explicit TransformMover(Vector2 v = {}) : perSecond(v) {}
  void Update() override { transform().Translate(Vector3(perSecond.x, perSecond.y, 0) * Time::deltaTime); }
};

struct SequenceCase {
  const char* name;
  std::function<std::pair<GameObject*, GameObject*>()> build;  // (mover, other)
  std::function<void(int step, GameObject* mover)> script;
  int steps;
  const char* moverSequence;
  const char* otherSequence;
  int enterFrom, enterTo;  // the step of the Enter, inclusive range
  int exitFrom, exitTo;
};

TEST_F(Contacts, EnterStayExitSequences) {
  const SequenceCase cases[] = {
      {"box dropped on ground, then thrown up",
       [] {
         GameObject* ground = StaticBox("ground", {0, -0.5f}, {20, 1});
         GameObject* box = BodyBox("box", {0, 1.5f}, {1, 1});
         return std::pair{box, ground};
       },
       [](int step, GameObject* box) {
         if (step == 60) box->GetComponent<Rigidbody2D>()->SetVelocity({0, 8});
       },
       80, "CE CS* CX", "CE CS* CX", 21, 25, 61, 62},
      {"body crosses a static trigger",
       [] {
         GameObject* trigger = StaticBox("trigger", {0, 0}, {1, 1}, 0, true);
         GameObject* body = BodyBox("body", {-3, 0}, {0.5f, 0.5f});
         auto* rb = body->GetComponent<Rigidbody2D>();
         rb->SetGravityScale(0);
         rb->SetVelocity({5, 0});
         return std::pair{body, trigger};
       },
       nullptr, 60, "TE TS* TX", "TE TS* TX", 22, 24, 37, 39},
      {"kinematic trigger rises out of a static block",
       [] {
         GameObject* block = StaticBox("block", {0, 0}, {1, 1});
         GameObject* mush = BodyBox("mush", {0, 0}, {0.9f, 0.9f}, 0, RigidbodyType2D::Kinematic);
         mush->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
         mush->GetComponent<Rigidbody2D>()->SetVelocity({0, 1.5f});
         return std::pair{mush, block};
       },
       nullptr, 50, "TE TS* TX", "TE TS* TX", 1, 1, 31, 33},
      {"kinematic platform moved by transform through a static trigger",
       [] {
         GameObject* wrap = StaticBox("wrap", {0, 3}, {2, 0.5f}, 0, true);
         GameObject* platform = BodyBox("platform", {0, 0}, {2, 0.5f}, 0, RigidbodyType2D::Kinematic);
         platform->AddComponent<TransformMover>(Vector2{0, 2});
         return std::pair{platform, wrap};
       },
       nullptr, 120, "TE TS* TX", "TE TS* TX", 62, 64, 87, 89},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Get().Reset();
    auto [mover, other] = c.build();
    auto* moverLog = mover->AddComponent<ContactLog>();
    auto* otherLog = other->AddComponent<ContactLog>();
    for (int i = 0; i < c.steps; ++i) {
      Steps(1);
      if (c.script) c.script(StepIndex(), mover);
    }
    EXPECT_EQ(moverLog->Sequence(), c.moverSequence);
    EXPECT_EQ(otherLog->Sequence(), c.otherSequence);
    ASSERT_FALSE(moverLog->events.empty());
    int enter = moverLog->events.front().step;
    int exit = moverLog->events.back().step;
    EXPECT_GE(enter, c.enterFrom);
    EXPECT_LE(enter, c.enterTo);
    EXPECT_GE(exit, c.exitFrom);
    EXPECT_LE(exit, c.exitTo);
    // One callback per step from Enter to Exit on each side: Stay never skips a step.
    EXPECT_EQ(static_cast<int>(moverLog->events.size()), exit - enter + 1);
    for (size_t i = 0; i < moverLog->events.size(); ++i) EXPECT_EQ(moverLog->events[i].step, enter + static_cast<int>(i));
    EXPECT_EQ(otherLog->events.size(), moverLog->events.size());
  }
}

struct TeardownCase {
  const char* name;
  bool startAsTrigger;
  std::function<void(GameObject*)> act;
  const char* groundAfter;  // kinds the ground receives from the act on (Stays folded)
  const char* boxAfter;
};

TEST_F(Contacts, DisableDeactivateDestroyAndTriggerToggleEndThePair) {
  const TeardownCase cases[] = {
      {"collider disabled", false, [](GameObject* b) { b->GetComponent<BoxCollider2D>()->SetEnabled(false); }, "CX",
       "CX"},
      {"object deactivated", false, [](GameObject* b) { b->SetActive(false); }, "CX", ""},
      {"object destroyed", false, [](GameObject* b) { Destroy(b); }, "CX", ""},
      {"body simulated off", false, [](GameObject* b) { b->GetComponent<Rigidbody2D>()->SetSimulated(false); }, "CX",
       "CX"},
      {"trigger switched on", false, [](GameObject* b) { b->GetComponent<BoxCollider2D>()->SetIsTrigger(true); },
       "CX TE TS*", "CX TE TS*"},
      {"trigger switched off", true, [](GameObject* b) { b->GetComponent<BoxCollider2D>()->SetIsTrigger(false); },
       "TX CE CS*", "TX CE CS*"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Get().Reset();
    GameObject* ground = StaticBox("ground", {0, -0.5f}, {20, 1});
    // Resting on the ground (solid) or sunk into it (trigger, no gravity).
    GameObject* box = BodyBox("box", {0, c.startAsTrigger ? 0.f : 0.5f}, {1, 1});
    if (c.startAsTrigger) {
      box->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
      box->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    }
    auto* groundLog = ground->AddComponent<ContactLog>();
    Ref<ContactLog> boxLog = box->AddComponent<ContactLog>();
    Steps(10);
    ASSERT_EQ(groundLog->Sequence(), c.startAsTrigger ? "TE TS*" : "CE CS*");
    groundLog->events.clear();
    boxLog->events.clear();
    c.act(box);
    Frames(1);  // a destroy happens at the end of this frame
    Steps(5);
    EXPECT_EQ(groundLog->Sequence(), c.groundAfter);
    EXPECT_EQ(boxLog ? boxLog->Sequence() : std::string(), c.boxAfter);
  }
}

// Switches its own collider off on landing, then looks at the contact points.
class ReadAfterDisable : public ComponentOf<ReadAfterDisable> {
 public:
  bool keepFirst = false;
  int points = -1;
  void OnCollisionEnter2D(const Collision2D& c) override {
    Collision2D kept;
    if (keepFirst) kept = c;  // a copy takes the points along
    GetComponent<BoxCollider2D>()->SetEnabled(false);
    points = keepFirst ? kept.contactCount() : c.contactCount();
  }
};

TEST_F(Contacts, ContactPointsAreSafeAfterAHandlerChangesTheWorld) {
  for (bool keepFirst : {false, true}) {
    SCOPED_TRACE(keepFirst ? "copied before" : "read after");
    Engine::Get().Reset();
    StaticBox("ground", {0, -0.5f}, {20, 1});
    GameObject* box = BodyBox("box", {0, 1}, {1, 1});
    auto* reader = box->AddComponent<ReadAfterDisable>();
    reader->keepFirst = keepFirst;
    Steps(30);
    // Flat on a box: two points; read after its Box2D contacts went away: none, and no stale memory.
    EXPECT_EQ(reader->points, keepFirst ? 2 : 0);
  }
}

// The hero's set-up: a body with a box and a foot circle on the root, a foot trigger child, small scale with z 0.
struct Hero {
  GameObject* root;
  GameObject* foot;
  CircleCollider2D* circle;
};

Hero MakeHero(Vector2 at) {
  Hero h;
  h.root = GameObject::Create("TavloPlayer");
  h.root->SetLayer(8);
  h.root->transform().SetPosition({at.x, at.y, 0});
  h.root->transform().SetLocalScale({0.6f, 0.6f, 0});
  auto* rb = h.root->AddComponent<Rigidbody2D>();
  rb->SetFreezeRotation(true);
  rb->SetSleepMode(RigidbodySleepMode2D::NeverSleep);
  h.root->AddComponent<BoxCollider2D>(Vector2{0.8f, 1.2f}, Vector2{0.1f, 0.2f});
  h.circle = h.root->AddComponent<CircleCollider2D>(0.4f, Vector2{0.1f, -0.31f});
  h.foot = GameObject::Create("Foot", h.root);
  h.foot->SetLayer(8);
  h.foot->transform().SetLocalPosition({0, -0.6f, 0});
  h.foot->AddComponent<BoxCollider2D>(Vector2{0.6f, 0.3f})->SetIsTrigger(true);
  return h;
}

TEST_F(Contacts, FlipsAndSizeChangesWhileStandingDoNotEndPairs) {
  GameObject* ground = StaticBox("ground", {0, -0.5f}, {20, 1});
  GameObject* marker = StaticBox("marker", {0, 0.5f}, {1, 1}, 0, true);  // a pipe marker the hero stands in
  Hero hero = MakeHero({0, 0.6f});
  auto* groundLog = ground->AddComponent<ContactLog>();
  auto* markerLog = marker->AddComponent<ContactLog>();
  auto* heroLog = hero.root->AddComponent<ContactLog>();
  Steps(40);
  ASSERT_EQ(groundLog->Count("CE"), 1);  // the foot circle stands on it
  ASSERT_EQ(groundLog->Count("TE"), 1);  // the foot trigger
  ASSERT_GE(markerLog->Count("TE"), 1);
  for (auto* log : {groundLog, markerLog, heroLog}) log->events.clear();
  for (int f = 0; f < 90; ++f) {
    Vector3 s = hero.root->transform().localScale();
    if (f % 6 == 0) s.x = -s.x;                      // facing flip
    if (f == 30) s = {std::copysign(0.92f, s.x), 0.92f, 1};  // grows (shrinking would lift his feet off)
    hero.root->transform().SetLocalScale(s);
    bool big = std::fabs(s.x) > 0.7f;
    hero.circle->SetOffset({hero.circle->offset().x, big ? -0.28f : -0.31f});  // written every frame
    Frames(1);
  }
  for (auto* log : {groundLog, markerLog, heroLog}) {
    EXPECT_EQ(log->Count("CE") + log->Count("CX") + log->Count("TE") + log->Count("TX"), 0)
        << log->gameObject()->name << ": " << log->Sequence();
    EXPECT_GT(log->Count("CS") + log->Count("TS"), 0);
  }
}

TEST_F(Contacts, ReceiversAreTheCollidersObjectAndTheBodysObject) {
  GameObject* ground = StaticBox("ground", {0, -0.5f}, {20, 1});
  Hero hero = MakeHero({0, 1.2f});
  auto* groundLog = ground->AddComponent<ContactLog>();
  auto* rootLog = hero.root->AddComponent<ContactLog>();
  auto* footLog = hero.foot->AddComponent<ContactLog>();
  Steps(40);
  // The foot trigger's pair reaches the foot and the body's object; the solid pairs only the root.
  EXPECT_EQ(footLog->Sequence(), "TE TS*");
  EXPECT_EQ(rootLog->Count("TE"), 1);
  EXPECT_EQ(rootLog->Count("CE"), 1);
  EXPECT_EQ(footLog->Count("CE"), 0);
  // The ground sees the hero's body object as the other party of a solid contact.
  const Collision2D& c = groundLog->lastCollision;
  EXPECT_EQ(c.gameObject, hero.root);
  EXPECT_EQ(c.rigidbody, hero.root->GetComponent<Rigidbody2D>());
  EXPECT_EQ(c.otherCollider, ground->GetComponent<BoxCollider2D>());
  EXPECT_EQ(c.otherRigidbody, nullptr);
  // On the hero: the normal points from the ground up to him, the ground "comes at him" from below.
  const Collision2D& h = rootLog->lastCollision;
  ASSERT_GE(h.contactCount(), 1);
  EXPECT_NEAR(h.GetContact(0).normal.x, 0, 1e-4);
  EXPECT_NEAR(h.GetContact(0).normal.y, 1, 1e-4);
  EXPECT_NEAR(h.GetContact(0).point.y, 0, 0.05);
  EXPECT_GT(h.relativeVelocity.y, 1.f);
  EXPECT_EQ(h.gameObject, ground);
}

// Picks up coins: counts and removes them in one of three ways.
class Picker : public ComponentOf<Picker> {
 public:
  int mode = 0;  // 0 destroy the coin, 1 deactivate it
  int picked = 0;
  void OnTriggerEnter2D(Collider2D* other) override {
    if (!other->CompareTag("Coin")) return;
    ++picked;
    if (mode == 0) Destroy(other->gameObject());
    if (mode == 1) other->gameObject()->SetActive(false);
  }
};

class SelfRemovingCoin : public ComponentOf<SelfRemovingCoin> {
 public:
  int touched = 0;
  void OnTriggerEnter2D(Collider2D*) override {
    ++touched;
    gameObject()->SetActive(false);
  }
};

TEST_F(Contacts, AHandlerThatRemovesAnObjectStopsLaterEventsToIt) {
  struct Case {
    const char* name;
    int pickerMode;  // -1: the coin removes itself
    bool coinFirst;  // which side's callbacks come first
  };
  const Case cases[] = {{"hero destroys the coin", 0, false}, {"hero destroys the coin (coin first)", 0, true},
                        {"hero deactivates the coin", 1, false}, {"coin deactivates itself", -1, false},
                        {"coin deactivates itself (coin first)", -1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Get().Reset();
    GameObject* coin = nullptr;
    auto makeCoin = [&] {
      coin = StaticBox("coin", {-1.2f, 0}, {1.5f, 1.5f}, 0, true);
      coin->tag = "Coin";
    };
    if (c.coinFirst) makeCoin();
    // The coin appears over the hero: his three colliders reach it in the same step.
    Hero hero = MakeHero({-1.2f, 0});
    hero.root->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    if (!c.coinFirst) makeCoin();
    auto* picker = hero.root->AddComponent<Picker>();
    picker->mode = c.pickerMode < 0 ? 2 : c.pickerMode;
    SelfRemovingCoin* self = c.pickerMode < 0 ? coin->AddComponent<SelfRemovingCoin>() : nullptr;
    auto* coinLog = coin->AddComponent<ContactLog>();
    Ref<GameObject> coinRef = coin;
    Steps(3);
    EXPECT_EQ(picker->picked, c.pickerMode < 0 ? (c.coinFirst ? 0 : 1) : 1);
    if (self) {
      EXPECT_EQ(self->touched, 1);
    }
    if (coinRef) {
      EXPECT_LE(coinLog->Count("TE"), 1);
    }
    if (c.pickerMode == 0) {
      EXPECT_FALSE(coinRef);
    }
  }
}

TEST_F(Contacts, LayerSwitchEndsAndRestartsARestingContactButNotQueries) {
  GameObject* enemy = StaticBox("enemy", {0, -0.5f}, {4, 1}, 12);
  StaticBox("floor", {0, -10}, {20, 1});
  GameObject* hero = BodyBox("hero", {0, 0.5f}, {1, 1}, 8);
  auto* log = hero->AddComponent<ContactLog>();
  Steps(20);
  ASSERT_EQ(log->Sequence(), "CE CS*");
  // The same value every frame changes nothing.
  for (int f = 0; f < 30; ++f) {
    Physics2D::IgnoreLayerCollision(8, 12, false);
    Frames(1);
  }
  EXPECT_EQ(log->Sequence(), "CE CS*");
  log->events.clear();

  Physics2D::IgnoreLayerCollision(8, 12, true);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(12, 8));
  Steps(1);
  EXPECT_EQ(log->Sequence(), "CX");
  Steps(2);  // sinks into the enemy
  RaycastHit2D hit = Physics2D::Linecast({0, 3}, {0, -3}, 1 << 12);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.gameObject(), enemy);
  EXPECT_EQ(log->Sequence(), "CX");

  Physics2D::IgnoreLayerCollision(8, 12, false);
  Steps(1);
  EXPECT_EQ(log->Sequence(), "CX CE");
  Steps(20);
  EXPECT_EQ(log->Sequence(), "CX CE CS*");
  EXPECT_GT(hero->transform().position().y, 0.45f);  // pushed back on top

  // An object's own layer change refilters its fixtures.
  Physics2D::IgnoreLayerCollision(23, 12, true);
  log->events.clear();
  hero->SetLayer(23);
  Steps(1);
  EXPECT_EQ(log->Sequence(), "CX");
  hero->SetLayer(8);
  Steps(1);
  EXPECT_EQ(log->Sequence(), "CX CE");
}

TEST_F(Contacts, ChainGroundIsOnePairAcrossItsSegments) {
  GameObject* ground = GameObject::Create("tiles");
  ground->AddComponent<EdgeCollider2D>(std::vector<Vector2>{{-5, 0}, {-1, 0}, {0, 0}, {1, 0}, {5, 0}});
  GameObject* box = BodyBox("box", {-0.1f, 0.6f}, {1.5f, 1});
  auto* rb = box->GetComponent<Rigidbody2D>();
  auto* log = ground->AddComponent<ContactLog>();
  Steps(15);
  rb->SetVelocity({3, 0});
  for (int i = 0; i < 40; ++i) {
    Steps(1);
    rb->SetVelocity({3, rb->velocity().y});
  }
  // The box spans two or three segments at once and slides over the joints: still one pair.
  EXPECT_EQ(log->Sequence(), "CE CS*");
  EXPECT_GT(box->transform().position().x, 2.f);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.05f);
  // Solid from below too.
  GameObject* ball = GameObject::Create("ball");
  ball->transform().SetPosition({-3, -1, 0});
  auto* ballBody = ball->AddComponent<Rigidbody2D>();
  ballBody->SetGravityScale(0);
  ball->AddComponent<CircleCollider2D>(0.3f);
  ballBody->SetVelocity({0, 5});
  Steps(30);
  EXPECT_LT(ball->transform().position().y, -0.25f);
}

}  // namespace
}  // namespace tavlo::test
