// Bodies: forces, mass rules, type switches, freezes, wake-ups, resting velocity, transform sync and riders.
#include <functional>

#include "PhysicsTestUtil.h"
#include "engine/core/Resources.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsMaterial2D.h"

namespace tavlo::test {
namespace {

using Bodies = PhysicsTest;

TEST_F(Bodies, OneStepForceAndImpulseOnTheDefaultMass) {
  // The block coin: a body added at run time to an object whose box is disabled still has mass 1.
  GameObject* coin = GameObject::Create("coin");
  coin->AddComponent<BoxCollider2D>(Vector2{3, 3})->SetEnabled(false);
  auto* rb = coin->AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  EXPECT_FLOAT_EQ(rb->mass(), 1);
  rb->AddForce({0, 300});
  Steps(1);
  EXPECT_NEAR(rb->velocity().y, 6.f, 1e-4);  // 300 * 0.02 / 1
  Steps(1);
  EXPECT_NEAR(rb->velocity().y, 6.f, 1e-4);  // the force lasted one step
  rb->AddForce({2, 0}, ForceMode2D::Impulse);
  EXPECT_NEAR(rb->velocity().x, 2.f, 1e-5);  // at once
  // With gravity, the same force on a big box: still mass 1.
  GameObject* big = BodyBox("big", {20, 0}, {4, 4});
  auto* rb2 = big->GetComponent<Rigidbody2D>();
  rb2->AddForce({0, 300});
  Steps(1);
  // Expected value is 6 - 0.196 = 5.804: the force's share minus one step of gravity. A mass
  // derived from the box's area of 16 would get only 300 * 0.02 / 16 = 0.375 from the force.
  EXPECT_NEAR(rb2->velocity().y, 6.f - 9.81f * 0.02f, 1e-3);
}

TEST_F(Bodies, MassRules) {
  // Each row gets a fresh body and its box. The mass is judged by how the body answers an impulse,
  // not by mass(), so a getter that merely echoes the stored number cannot make a row pass.
  struct Case {
    const char* name;
    std::function<void(Rigidbody2D*, BoxCollider2D*)> act;
    float expectMass;
  };
  const Case cases[] = {
      {"default, whatever the size", [](Rigidbody2D*, BoxCollider2D* b) { b->SetSize({5, 5}); }, 1.f},
      {"explicit mass kept across a size change",
       [](Rigidbody2D* r, BoxCollider2D* b) {
         r->SetMass(2);
         b->SetSize({0.2f, 3});
       },
       2.f},
      {"explicit mass kept across an added collider and a flip",
       [](Rigidbody2D* r, BoxCollider2D* b) {
         r->SetMass(0.1f);
         b->gameObject()->AddComponent<CircleCollider2D>(2.f);
         b->transform().SetLocalScale({-1, 1, 1});
       },
       0.1f},
      {"explicit mass kept across fixed rotation", [](Rigidbody2D* r, BoxCollider2D*) {
         r->SetMass(3);
         // Box2D recomputes a body's mass from its fixtures when fixed rotation changes, so an
         // explicit mass has to survive that.
         r->SetFreezeRotation(true);
       }, 3.f},
      {"mass 0 is a tiny mass", [](Rigidbody2D* r, BoxCollider2D*) { r->SetMass(0); }, Rigidbody2D::kMinMass},
      {"kinematic and back keeps the mass",
       [](Rigidbody2D* r, BoxCollider2D*) {
         r->SetMass(4);
         // A kinematic Box2D body has no mass of its own, so the 4 must be kept elsewhere and put
         // back on the return to dynamic.
         r->SetIsKinematic(true);
         r->SetIsKinematic(false);
       },
       4.f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Get().Reset();
    GameObject* go = BodyBox("b", {0, 0}, {1, 1});
    auto* rb = go->GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    c.act(rb, go->GetComponent<BoxCollider2D>());
    Steps(1);  // scale changes reach the fixtures in the step
    // Clears whatever the row's act and the step left behind, so the speed read below comes from
    // the impulse alone.
    rb->SetVelocity({0, 0});
    rb->AddForce({1e-3f, 0}, ForceMode2D::Impulse);
    // The tolerance is 0.1% of the expected speed, since that speed differs widely between rows:
    // mass 4 expects 2.5e-4, mass 0.1 expects 0.01. One fixed tolerance would be too loose for the
    // first or too strict for the second.
    EXPECT_NEAR(rb->velocity().x, 1e-3f / c.expectMass, 1e-3f / c.expectMass * 1e-3f);
  }
}

TEST_F(Bodies, SwitchingToKinematicStopsTheBody) {
  GameObject* go = BodyBox("b", {0, 5}, {1, 1});
  auto* rb = go->GetComponent<Rigidbody2D>();
  // Both velocities are set before the switch, so there is something to clear; with a body at rest
  // the zero checks would pass without proving anything.
  rb->SetVelocity({3, 4});
  rb->SetAngularVelocity(90);
  rb->SetIsKinematic(true);
  EXPECT_EQ(rb->velocity(), Vector2(0, 0));
  EXPECT_EQ(rb->angularVelocity(), 0.f);
  Steps(5);
  EXPECT_EQ(go->transform().position(), Vector3(0, 5, 0));  // no gravity either
  // A kinematic body moves with a velocity it is given.
  rb->SetVelocity({1, 0});
  Steps(5);
  // Five steps of 0.02 s at 1 m/s make 0.1.
  EXPECT_NEAR(go->transform().position().x, 0.1f, 1e-4);
}

TEST_F(Bodies, EverySetterWakesTheBody) {
  using Setter = std::function<void(Rigidbody2D*)>;
  // Velocity 0, force 0 and mass 1 repeat what the resting body already has, so a setter that
  // returns early on an unchanged value would fail its row.
  const std::pair<const char*, Setter> setters[] = {
      {"velocity", [](Rigidbody2D* r) { r->SetVelocity({0, 0}); }},
      {"angular velocity", [](Rigidbody2D* r) { r->SetAngularVelocity(0); }},
      {"gravity scale", [](Rigidbody2D* r) { r->SetGravityScale(1); }},
      {"mass", [](Rigidbody2D* r) { r->SetMass(1); }},
      {"drag", [](Rigidbody2D* r) { r->SetDrag(0); }},
      {"angular drag", [](Rigidbody2D* r) { r->SetAngularDrag(0.05f); }},
      {"constraints", [](Rigidbody2D* r) { r->SetConstraints(RigidbodyConstraints2D::None); }},
      {"body type", [](Rigidbody2D* r) { r->SetBodyType(RigidbodyType2D::Dynamic); }},
      {"force", [](Rigidbody2D* r) { r->AddForce({0, 0}); }},
      {"simulated", [](Rigidbody2D* r) { r->SetSimulated(true); }},
  };
  StaticBox("ground", {0, -0.5f}, {20, 1});
  GameObject* go = BodyBox("b", {0, 0.5f}, {1, 1});
  auto* rb = go->GetComponent<Rigidbody2D>();
  Steps(5);
  for (const auto& [name, set] : setters) {
    SCOPED_TRACE(name);
    // The previous row left the body awake, so each row puts it to sleep again, and the assertion
    // below keeps a failed Sleep from passing as a wake-up.
    rb->Sleep();
    ASSERT_FALSE(rb->IsAwake());
    set(rb);
    EXPECT_TRUE(rb->IsAwake());
  }
  // A sleeping body whose floor is pulled away by transform wakes and falls.
  Steps(60);
  // Box2D wants about half a second of rest before a body sleeps; 60 steps give 1.2 s.
  ASSERT_FALSE(rb->IsAwake());
  GameObject::Find("ground")->transform().SetPosition({0, -5, 0});
  Steps(10);
  // Ten steps of free fall cover about 0.216, from 0.5 down to 0.284. Nine would end near 0.323,
  // so the bound also demands that the body wakes in the first step after the floor moves.
  EXPECT_LT(go->transform().position().y, 0.3f);
}

TEST_F(Bodies, RestingOnFlatGroundTheVelocityStaysWithinTheTolerance) {
  // The hero's set-up (never sleeps, fixed rotation, gravity 3, box plus foot circle, small scale) on the
  // ground kinds a level uses, standing and walking: 100 steps of vertical velocity.
  struct Case {
    const char* name;
    bool edgeGround;
    bool walk;
  };
  const Case cases[] = {{"standing on a box", false, false},
                        {"standing on tile ground", true, false},
                        {"walking over the joints of tile ground", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Get().Reset();
    if (c.edgeGround) {
      std::vector<Vector2> pts;
      // One vertex per unit from -20 to 20, so there is a joint at each whole x. Walking at 3 m/s
      // for 100 steps covers 6 units, from 0.3 to about 6.3, and crosses the joints at 1 to 6.
      for (int x = -20; x <= 20; ++x) pts.push_back({static_cast<float>(x), 0});
      GameObject::Create("tiles")->AddComponent<EdgeCollider2D>(pts);
    } else {
      StaticBox("ground", {0, -0.5f}, {60, 1});
    }
    GameObject* hero = GameObject::Create("hero");
    hero->transform().SetPosition({0.3f, 0.7f, 0});
    hero->transform().SetLocalScale({0.6f, 0.6f, 0});
    auto* rb = hero->AddComponent<Rigidbody2D>();
    // Sleep would zero the velocity and hide the very residue this loop measures.
    rb->SetSleepMode(RigidbodySleepMode2D::NeverSleep);
    rb->SetFreezeRotation(true);
    rb->SetGravityScale(3);
    hero->AddComponent<BoxCollider2D>(Vector2{0.8f, 1.2f}, Vector2{0, 0.1f});
    // The circle reaches down to -0.71 and the box to -0.5, so the hero stands on the circle. At
    // scale 0.6 that is 0.426 below his origin, which leaves a drop of about 0.27 from the start
    // height.
    hero->AddComponent<CircleCollider2D>(0.4f, Vector2{0, -0.31f});
    Steps(60);  // settle
    float maxVy = 0;
    for (int i = 0; i < 100; ++i) {
      // Only x is written anew, against friction. The y just read is passed back, because writing
      // 0 would wipe out the vertical speed under test.
      if (c.walk) rb->SetVelocity({3, rb->velocity().y});
      Steps(1);
      float vy = rb->velocity().y;
      maxVy = std::max(maxVy, std::fabs(vy));
      EXPECT_TRUE(Physics2D::IsResting(vy)) << "step " << i << " vy " << vy;
      if (!c.walk) {
        EXPECT_TRUE(Physics2D::IsResting(rb->velocity().x));
      }
    }
    // What the game may rely on is the tolerance; the residue itself is far below it (0 in these set-ups,
    // about 1e-8 in others), while a real bump at a joint is of the order of 0.1.
    EXPECT_LT(maxVy, Physics2D::kRestingSpeedTolerance * 1e-2f);
  }
  // A body that is allowed to sleep reads exactly 0 once asleep.
  Engine::Get().Reset();
  StaticBox("ground", {0, -0.5f}, {40, 1});
  GameObject* crate = BodyBox("crate", {5, 0.52f}, {1, 1});
  // 80 steps are 1.6 s: enough for the 0.02 drop and then the half second of rest that sleep
  // needs.
  Steps(80);
  auto* crateBody = crate->GetComponent<Rigidbody2D>();
  EXPECT_FALSE(crateBody->IsAwake());
  EXPECT_EQ(crateBody->velocity(), Vector2(0, 0));
}

TEST_F(Bodies, FreezesAndFixedRotation) {
  struct Case {
    const char* name;
    int constraints;
    bool xMoves, yMoves, turns;
  };
  const Case cases[] = {
      {"free", RigidbodyConstraints2D::None, true, true, true},
      {"x frozen", RigidbodyConstraints2D::FreezePositionX, false, true, true},
      {"y frozen", RigidbodyConstraints2D::FreezePositionY, true, false, true},
      {"position frozen", RigidbodyConstraints2D::FreezePosition, false, false, true},
      {"rotation frozen", RigidbodyConstraints2D::FreezeRotation, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Get().Reset();
    GameObject* go = BodyBox("b", {1, 2}, {1, 1});
    auto* rb = go->GetComponent<Rigidbody2D>();
    // Set before the velocities, so a frozen axis has to withstand a later write as well as
    // gravity.
    rb->SetConstraints(c.constraints);
    rb->SetVelocity({2, 3});
    rb->SetAngularVelocity(45);
    Steps(10);
    Vector3 p = go->transform().position();
    // In ten steps a free body moves 0.4 in x, about 0.6 - 0.216 = 0.384 in y with gravity, and
    // turns about 9 degrees. The thresholds of 0.1 and 1 thus separate moving from frozen with a
    // wide margin.
    EXPECT_EQ(std::fabs(p.x - 1) > 0.1f, c.xMoves);
    EXPECT_EQ(std::fabs(p.y - 2) > 0.1f, c.yMoves);
    EXPECT_EQ(std::fabs(go->transform().eulerZ()) > 1, c.turns);
    if (!c.xMoves) {
      EXPECT_EQ(rb->velocity().x, 0.f);
    }
    if (!c.yMoves) {
      EXPECT_EQ(rb->velocity().y, 0.f);
    }
  }
}

TEST_F(Bodies, TransformWritesTeleportTheBodyVelocityKept) {
  GameObject* go = BodyBox("b", {0, 0}, {1, 1});
  auto* rb = go->GetComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  rb->SetVelocity({1, 0});
  Steps(5);
  go->transform().SetPosition({10, 4, 2});
  Steps(1);
  // The write must reach the body before the step integrates: 10 + 1 * 0.02 = 10.02. A body that
  // ignored it would carry on from 0.1 to 0.12.
  EXPECT_NEAR(go->transform().position().x, 10.02f, 1e-4);
  EXPECT_NEAR(go->transform().position().y, 4, 1e-4);
  EXPECT_EQ(go->transform().position().z, 2);  // z is the transform's own
  EXPECT_NEAR(rb->velocity().x, 1, 1e-5);
  EXPECT_NEAR(rb->position().x, 10.02f, 1e-4);
  go->transform().SetEulerZ(30);
  Steps(1);
  EXPECT_NEAR(rb->rotation(), 30, 1e-3);
  EXPECT_NEAR(go->transform().eulerZ(), 30, 1e-3);
}

// Moves a platform by transform every frame, as tweens and the movers do.
class Carrier : public ComponentOf<Carrier> {
 public:
  Vector2 velocity;
  float degPerSecond = 0;
  void Update() override {
    transform().Translate(Vector3(velocity.x, velocity.y, 0) * Time::deltaTime);
    if (degPerSecond != 0) transform().SetLocalEulerZ(transform().localEulerZ() + degPerSecond * Time::deltaTime);
  }
};

TEST_F(Bodies, RidersMoveWithTheirCarrier) {
  struct Case {
    const char* name;
    Vector2 velocity;
    float spin;  // a wheel arm: the platform hangs off a turning parent
  };
  const Case cases[] = {{"vertical", {0, 1.5f}, 0}, {"horizontal", {2, 0}, 0}, {"down", {0, -1}, 0},
                        {"wheel", {0, 0}, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Get().Reset();
    GameObject* hub = GameObject::Create("hub");
    auto* carrier = hub->AddComponent<Carrier>();
    GameObject* platform = BodyBox("platform", {0, 0}, {3, 0.5f}, 0, RigidbodyType2D::Kinematic);
    platform->transform().SetParent(&hub->transform());
    platform->transform().SetLocalPosition({c.spin != 0 ? 3.f : 0.f, 0, 0});
    // Scaling by 0.6 shrinks the hero's half height from 0.5 to 0.3, so his feet start 0.2 above
    // the platform's top and he has to fall onto it.
    GameObject* hero = BodyBox("hero", platform->transform().position() + Vector3(0, 0.75f, 0), {0.6f, 1}, 8);
    hero->transform().SetLocalScale({-0.6f, 0.6f, 0});
    auto* rb = hero->GetComponent<Rigidbody2D>();
    rb->SetFreezeRotation(true);
    rb->SetSleepMode(RigidbodySleepMode2D::NeverSleep);
    Steps(40);  // lands on the platform and settles
    hero->transform().SetParent(&platform->transform());
    // The carrier starts moving after the hero has landed and been parented, so the landing itself
    // does not disturb the offset.
    carrier->velocity = c.velocity;
    carrier->degPerSecond = c.spin;
    // Read after SetParent, because local coordinates are relative to the parent, and the later
    // reading is relative to the platform too.
    Vector3 offset = hero->transform().localPosition();
    for (int f = 0; f < 120; ++f) {
      // The wheel keeps its platforms level, as the game's wheel does.
      platform->transform().SetEulerZ(0);
      Frames(1);
    }
    Vector3 after = hero->transform().localPosition();
    EXPECT_NEAR(after.x, offset.x, 0.03f);
    EXPECT_NEAR(after.y, offset.y, 0.03f);
    // Parenting must keep the mirrored x scale; a lost sign would turn the hero round.
    EXPECT_NEAR(hero->transform().lossyScale().x, -0.6f, 1e-5);
    EXPECT_NEAR(hero->transform().lossyScale().y, 0.6f, 1e-5);
    // A jump detaches him: the carrier no longer moves him.
    hero->transform().SetParent(nullptr);
    rb->SetVelocity({0, 8});
    Vector3 p0 = hero->transform().position();
    Steps(10);
    Vector3 p1 = hero->transform().position();
    // In the horizontal case the platform goes on at 2 m/s, about 0.4 over these ten steps, so a
    // hero still carried would miss this tolerance by far.
    EXPECT_NEAR(p1.x, p0.x, 1e-3);
  }
}

TEST_F(Bodies, HingeCreatedAtRunTimeTurnsAboutItsAnchor) {
  GameObject* plank = BodyBox("bridge", {1, 0}, {2, 0.2f}, 0, RigidbodyType2D::Kinematic);
  auto* hinge = plank->AddComponent<HingeJoint2D>();
  // The anchor is in the plank's local space: with its centre at x 1 and a half width of 1, it
  // lies at the world origin, where the left end is checked later.
  hinge->anchor = {-1, 0};  // the left end
  hinge->SetEnabled(false);
  Steps(10);
  EXPECT_FALSE(hinge->isCreated());
  hinge->SetEnabled(true);
  plank->GetComponent<Rigidbody2D>()->SetIsKinematic(false);
  // No step runs after the enabling, so the joint must exist as soon as these calls return.
  ASSERT_TRUE(hinge->isCreated());
  Steps(50);
  Vector3 leftEnd = plank->transform().TransformPoint({-1, 0, 0});
  EXPECT_NEAR(leftEnd.x, 0, 0.02f);
  EXPECT_NEAR(leftEnd.y, 0, 0.02f);
  // Expects a signed angle: one wrapped to 0..360 could not be below -30.
  EXPECT_LT(plank->transform().eulerZ(), -30);  // swung down
  EXPECT_LT(hinge->jointAngle(), -30);
  Destroy(plank);
  // Destroy takes effect during a frame, so the lookup has to wait for one.
  Frames(1);
  EXPECT_EQ(GameObject::Find("bridge"), nullptr);
}

TEST_F(Bodies, MaterialSwapActsOnAnExistingContact) {
  StaticBox("ground", {0, -0.5f}, {100, 1});
  GameObject* go = BodyBox("b", {0, 0.5f}, {1, 1});
  auto* box = go->GetComponent<BoxCollider2D>();
  auto ice = std::make_shared<PhysicsMaterial2D>(PhysicsMaterial2D{"ice", 0, 0});
  auto glue = std::make_shared<PhysicsMaterial2D>(PhysicsMaterial2D{"glue", 5, 0});
  box->SetSharedMaterial(ice);
  Steps(5);
  auto* rb = go->GetComponent<Rigidbody2D>();
  rb->SetFreezeRotation(true);  // slides, never tips over
  rb->SetVelocity({4, 0});
  Steps(10);
  EXPECT_NEAR(rb->velocity().x, 4, 1e-3);  // no friction
  box->SetSharedMaterial(glue);  // mixed with the ground's 0.4: sqrt(0.4 * 5) * 9.81 = 13.9 m/s^2
  Steps(5);
  // Box2D mixes friction when a contact begins and keeps the result in the contact, so a change to
  // the fixture alone would leave the speed at 4. Five steps with the new mix bring it to about
  // 2.61.
  EXPECT_NEAR(rb->velocity().x, 4 - 13.87f * 0.1f, 0.05f);
  Steps(20);
  // The remaining 2.61 m/s is used up in about 0.19 s, or ten steps. Friction then holds the box
  // still and does not push it backwards.
  EXPECT_NEAR(rb->velocity().x, 0, 1e-3);
}

TEST_F(Bodies, CopiesOfATemplateGetBodiesOfTheirOwn) {
  Resources::RegisterTemplate("Test/PhysicsCrate", [](GameObject* root) {
    // The template has no body when it is checked below, so the mass of 2 has to reach the copies
    // as component data.
    root->AddComponent<Rigidbody2D>()->SetMass(2);
    root->AddComponent<BoxCollider2D>(Vector2{1, 1});
    GameObject* head = GameObject::Create("Head", root);
    head->transform().SetLocalPosition({0, 0.6f, 0});
    head->AddComponent<BoxCollider2D>(Vector2{0.5f, 0.2f})->SetIsTrigger(true);
  });
  GameObject* tmpl = Resources::Load("Test/PhysicsCrate");
  ASSERT_NE(tmpl, nullptr);
  EXPECT_EQ(tmpl->GetComponent<Rigidbody2D>()->body(), nullptr);  // templates stay out of the world
  // Has to run before the ground is built, since this vertical line would hit it at y 0.
  EXPECT_FALSE(Physics2D::Linecast({0, 3}, {0, -3}));
  StaticBox("ground", {0, -0.5f}, {40, 1});
  GameObject* a = Instantiate(tmpl, Vector3{-2, 3, 0});
  // The source already has a body here, so the copy must build its own and not take over the
  // pointer.
  GameObject* b = Instantiate(a, Vector3{2, 1, 0});  // a copy of a live copy
  auto* ra = a->GetComponent<Rigidbody2D>();
  auto* rb = b->GetComponent<Rigidbody2D>();
  ASSERT_NE(ra->body(), nullptr);
  ASSERT_NE(rb->body(), nullptr);
  EXPECT_NE(ra->body(), rb->body());
  // The root's box plus the trigger on Head, a child without a Rigidbody2D that therefore belongs
  // to the root's body.
  EXPECT_EQ(ra->attachedColliders().size(), 2u);
  EXPECT_EQ(rb->attachedColliders().size(), 2u);
  EXPECT_EQ(b->transform().Find("Head")->gameObject()->GetComponent<BoxCollider2D>()->attachedRigidbody(), rb);
  EXPECT_FLOAT_EQ(rb->mass(), 2);
  ra->SetVelocity({1, 0});
  Steps(60);
  // Each landed where it was dropped; only the one pushed moved sideways.
  EXPECT_NEAR(a->transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(b->transform().position().y, 0.5f, 0.03f);
  // The fall of 2.5 takes about 0.7 s, so at 1 m/s this copy drifts roughly 0.7 before ground
  // friction can slow it.
  EXPECT_GT(a->transform().position().x, -1.9f);
  EXPECT_NEAR(b->transform().position().x, 2, 1e-3);
}

TEST_F(Bodies, RemovingTheBodyLeavesItsCollidersStatic) {
  GameObject* boss = BodyBox("boss", {0, 3}, {1, 1}, 12);
  auto* box = boss->GetComponent<BoxCollider2D>();
  Steps(5);
  float y = boss->transform().position().y;
  EXPECT_LT(y, 3);
  Destroy(boss->GetComponent<Rigidbody2D>());
  Frames(1);
  EXPECT_EQ(boss->GetComponent<Rigidbody2D>(), nullptr);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  EXPECT_TRUE(box->isInWorld());
  // Read again because the boss may still have fallen during the frame that removed its body.
  y = boss->transform().position().y;
  Steps(10);
  EXPECT_EQ(boss->transform().position().y, y);  // no longer falls
  // Still solid: a crate dropped on it lands on it.
  GameObject* crate = BodyBox("crate", {0, y + 2}, {0.5f, 0.5f});
  Steps(50);
  // Half heights 0.5 and 0.25 put the crate's centre 0.75 above the boss's. Its fall of 1.25 takes
  // about 0.5 s, half of the 50 steps.
  EXPECT_NEAR(crate->transform().position().y, y + 0.75f, 0.03f);
}

TEST_F(Bodies, TwoRunsWithTheSameInputsEndTheSame) {
  auto run = [] {
    Engine::Get().Reset();
    StaticBox("ground", {0, -0.5f}, {30, 1});
    for (int i = 0; i < 8; ++i) {
      // Each box starts 0.3 to the side of the one below and moves the opposite way, so the pile
      // collides and topples, and a tiny difference between runs grows large enough to see.
      GameObject* b = BodyBox("b", {i * 0.3f - 1, 1.f + i * 1.1f}, {0.8f, 0.8f});
      b->GetComponent<Rigidbody2D>()->SetVelocity({i % 2 ? 1.f : -1.f, 0});
    }
    Frames(200);
    std::vector<float> out;
    // The values are collected in the order of objects(), so a changed object order between runs
    // fails the comparison too.
    for (auto& o : Engine::Get().objects())
      if (o->name == "b") {
        out.push_back(o->transform().position().x);
        out.push_back(o->transform().position().y);
        out.push_back(o->transform().eulerZ());
      }
    return out;
  };
  std::vector<float> a = run();
  std::vector<float> b = run();
  // Eight boxes with three values each; without this, two empty lists would compare equal.
  ASSERT_EQ(a.size(), 24u);
  // Compares the floats exactly, with no tolerance: the runs must repeat, not just come close.
  EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace tavlo::test
