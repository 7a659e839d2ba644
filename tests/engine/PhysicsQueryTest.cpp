// Line casts, point/box overlaps and the named-layer table.
#include <functional>

#include "PhysicsTestUtil.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/core/Log.h"

namespace tavlo::test {
namespace {

using Queries = PhysicsTest;

// One row of the cast table. The loop in LinecastTable resets the engine, runs build, casts from
// `from` to `to`, and compares the hit with the last four fields. When expectName is null, the row
// ends after the miss check, so fraction, point and normal are not read.
struct CastCase {
  const char* name;
  // A callable rather than ready objects, because the scene has to be made after the loop's Reset,
  // not while the table is being filled.
  std::function<void()> build;
  Vector2 from, to;
  int mask;
  const char* expectName;  // nullptr: no hit
  // Share of the from-to length at which the hit lies. Multiplied by that length it also gives the
  // expected hit.distance.
  float fraction;
  Vector2 point;
  Vector2 normal;
};

TEST_F(Queries, LinecastTable) {
  const int all = Physics2D::AllLayers;
  const CastCase cases[] = {
      {"two boxes in line: the closest wins",
       [] {
         // The far box is made first, so creation order alone would give the wrong answer. The
         // near box's left face is at 2 - 0.5 = 1.5, and 1.5 of 10 units is fraction 0.15.
         StaticBox("far", {4, 0}, {1, 1});
         StaticBox("near", {2, 0}, {1, 1});
       },
       {0, 0}, {10, 0}, all, "near", 0.15f, {1.5f, 0}, {-1, 0}},
      {"start inside a box: fraction 0 at the start",
       [] {
         // The box spans -1 to 1, so the cast crosses no face on the way in. The normal then
         // points straight back along the cast: (-1, 0) for a cast to the right.
         StaticBox("inside", {0, 0}, {2, 2});
         StaticBox("beyond", {5, 0}, {1, 1});
       },
       {0.2f, 0.1f}, {10, 0.1f}, all, "inside", 0.f, {0.2f, 0.1f}, {-1, 0}},
      {"start inside a circle",
       [] {
         GameObject* go = GameObject::Create("ball");
         go->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
         go->AddComponent<CircleCollider2D>(1.f);
       },
       {0.3f, 0}, {0.3f, -5}, all, "ball", 0.f, {0.3f, 0}, {0, 1}},
      {"two boxes hold the start: the one made first is the hit",
       [] {
         // At x 0.2 the start lies in both boxes, -1 to 1 and -0.5 to 1.5. Both would report
         // fraction 0, so creation order breaks the tie.
         StaticBox("first", {0, 0}, {2, 2});
         StaticBox("second", {0.5f, 0}, {2, 2});
       },
       {0.2f, 0}, {10, 0}, all, "first", 0.f, {0.2f, 0}, {-1, 0}},
      {"from a point on a ground line: the line itself at the start",
       [] { GameObject::Create("ground")->AddComponent<EdgeCollider2D>(std::vector<Vector2>{{-2, 0}, {2, 0}}); },
       {0.5f, 0}, {0.5f, -3}, all, "ground", 0.f, {0.5f, 0}, {0, 1}},
      {"from a point on a ground line inside a box made later: the box",
       [] {
         // The crate covers x 0 to 1 and y -0.5 to 0.5, so it holds the start, which also lies on
         // the line. This row and the next differ only in creation order: a box that holds the
         // start beats a line through it either way.
         GameObject::Create("ground")->AddComponent<EdgeCollider2D>(std::vector<Vector2>{{-2, 0}, {2, 0}});
         StaticBox("crate", {0.5f, 0}, {1, 1});
       },
       {0.5f, 0}, {0.5f, -3}, all, "crate", 0.f, {0.5f, 0}, {0, 1}},
      {"from a point on a ground line inside a box made first: the box",
       [] {
         StaticBox("crate", {0.5f, 0}, {1, 1});
         GameObject::Create("ground")->AddComponent<EdgeCollider2D>(std::vector<Vector2>{{-2, 0}, {2, 0}});
       },
       {0.5f, 0}, {0.5f, -3}, all, "crate", 0.f, {0.5f, 0}, {0, 1}},
      {"a trigger in the path is hit",
       [] {
         StaticBox("trigger", {2, 0}, {1, 1}, 0, true);
         StaticBox("wall", {4, 0}, {1, 1});
       },
       {0, 0}, {10, 0}, all, "trigger", 0.15f, {1.5f, 0}, {-1, 0}},
      {"a layer outside the mask is passed through",
       [] {
         // Layer 12 is not in the mask 1 << 10, so the nearer box must not stop the cast. The
         // map's left face is at 3.5, hence 0.35.
         StaticBox("enemy", {2, 0}, {1, 1}, 12);
         StaticBox("map", {4, 0}, {1, 1}, 10);
       },
       {0, 0}, {10, 0}, 1 << 10, "map", 0.35f, {3.5f, 0}, {-1, 0}},
      {"nothing on the mask's layers", [] { StaticBox("enemy", {2, 0}, {1, 1}, 12); }, {0, 0}, {10, 0}, 1 << 10,
       nullptr, 0, {}, {}},
      {"start inside a collider of a masked-out layer",
       [] {
         // The start lies inside this box, but layer 8 is masked out, so no hit at fraction 0 may
         // appear. The ground's top is at -2 + 0.5 = -1.5, which is 0.3 of the 5 units.
         StaticBox("self", {0, 0}, {1, 1}, 8);
         StaticBox("ground", {0, -2}, {4, 1}, 10);
       },
       {0, 0}, {0, -5}, 1 << 10, "ground", 0.3f, {0, -1.5f}, {0, 1}},
      {"zero length inside a box is a point hit", [] { StaticBox("box", {0, 0}, {1, 1}); }, {0.1f, 0.1f},
       {0.1f, 0.1f}, all, "box", 0.f, {0.1f, 0.1f}, {0, 0}},
      {"zero length outside everything", [] { StaticBox("box", {0, 0}, {1, 1}); }, {3, 3}, {3, 3}, all, nullptr, 0,
       {}, {}},
      {"a layer changed just before the cast",
       [] {
         GameObject* e = StaticBox("enemy", {2, 0}, {1, 1}, 12);
         StaticBox("wall", {4, 0}, {1, 1}, 10);
         // No frame runs between this change and the cast. With the old layer 12 still in force,
         // the enemy would be hit at 0.15 instead of the wall at 0.35.
         e->SetLayer(23);  // a dead enemy
       },
       {0, 0}, {10, 0}, (1 << 12) | (1 << 10), "wall", 0.35f, {3.5f, 0}, {-1, 0}},
      {"a concave polygon: the cast through its notch misses",
       [] {
         // An L shape whose notch is the area above y 1 and right of x 1. The cast at x 2 starts
         // within the shape's 3 x 3 bounding box, so testing bounds alone would report a false
         // hit.
         GameObject::Create("ell")->AddComponent<PolygonCollider2D>(
             std::vector<Vector2>{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
       },
       {2, 2}, {2, 5}, all, nullptr, 0, {}, {}},
      {"a concave polygon: the cast into its arm hits",
       [] {
         // At y 2 the solid part spans x 0 to 1. Coming from x 5, the cast meets it after 4 of its
         // 6 units.
         GameObject::Create("ell")->AddComponent<PolygonCollider2D>(
             std::vector<Vector2>{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
       },
       {5, 2}, {-1, 2}, all, "ell", 4.f / 6.f, {1, 2}, {1, 0}},
      {"a collider on a child of a body",
       [] {
         // The child's box is centred at 3 - 1 = 2 with its left face at 1.5, ahead of the root's
         // own box at 2.9. The hit must name the child that carries the collider, not the object
         // with the body.
         GameObject* root = BodyBox("enemy", {3, 0}, {0.2f, 0.2f});
         GameObject* head = GameObject::Create("Head", root);
         head->transform().SetLocalPosition({-1, 0, 0});
         head->AddComponent<BoxCollider2D>(Vector2{1, 1});
       },
       {0, 0}, {10, 0}, all, "Head", 0.15f, {1.5f, 0}, {-1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Get().Reset();
    c.build();
    RaycastHit2D hit = Physics2D::Linecast(c.from, c.to, c.mask);
    if (!c.expectName) {
      EXPECT_FALSE(hit);
      continue;
    }
    // A failed ASSERT leaves the whole test, so the later rows do not run. It guards the reads
    // through hit.collider below.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject()->name, c.expectName);
    EXPECT_NEAR(hit.fraction, c.fraction, 1e-3);
    EXPECT_NEAR(hit.point.x, c.point.x, 1e-3);
    EXPECT_NEAR(hit.point.y, c.point.y, 1e-3);
    EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-3);
    EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-3);
    EXPECT_NEAR(hit.distance, c.fraction * (c.to - c.from).magnitude(), 1e-3);
    EXPECT_EQ(hit.transform, &hit.collider->transform());
    EXPECT_EQ(hit.rigidbody, hit.collider->attachedRigidbody());
  }
}

TEST_F(Queries, CastsSeeCollidersOnlyWhileTheyAreInTheWorld) {
  GameObject* box = StaticBox("box", {2, 0}, {1, 1});
  auto* col = box->GetComponent<BoxCollider2D>();
  EXPECT_TRUE(Physics2D::Linecast({0, 0}, {5, 0}));
  col->SetEnabled(false);
  EXPECT_FALSE(Physics2D::Linecast({0, 0}, {5, 0}));
  col->SetEnabled(true);
  box->SetActive(false);
  EXPECT_FALSE(Physics2D::Linecast({0, 0}, {5, 0}));
  // Moved while inactive: found at its new place once active again.
  box->transform().SetPosition({0, 3, 0});
  // The box now spans y 2.5 to 3.5 at x 0, so the horizontal cast along y 0 misses and the
  // vertical one hits.
  box->SetActive(true);
  EXPECT_FALSE(Physics2D::Linecast({0, 0}, {5, 0}));
  EXPECT_TRUE(Physics2D::Linecast({0, 0}, {0, 5}));
  // A size change is seen by the very next cast.
  col->SetSize({1, 8});
  // A height of 8 around y 3 reaches from -1 to 7, so the upward cast enters at -1.
  RaycastHit2D hit = Physics2D::Linecast({0, -5}, {0, 5});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.y, -1, 1e-3);
}

TEST_F(Queries, BadNumbersAreRefusedNotFollowed) {
  Log::enabled = false;
  StaticBox("box", {0, 0}, {1, 1});
  const float nan = std::nanf("");
  EXPECT_FALSE(Physics2D::Linecast({nan, 0}, {5, 0}));
  // The start lies inside the box, so a finite cast from here would hit. The miss can only come
  // from the infinite end point.
  EXPECT_FALSE(Physics2D::Linecast({0, 0}, {INFINITY, 0}));
  EXPECT_EQ(Physics2D::OverlapPoint({nan, nan}), nullptr);
  // A transform written with a non-finite value leaves its body where it was.
  GameObject* b = BodyBox("b", {3, 3}, {1, 1});
  // Without gravity, the steps below leave the body at exactly (3, 3) unless the NaN gets through.
  b->GetComponent<Rigidbody2D>()->SetGravityScale(0);
  b->transform().SetPosition({nan, 3, 0});
  Steps(2);
  EXPECT_EQ(b->GetComponent<Rigidbody2D>()->position(), Vector2(3, 3));
  EXPECT_TRUE(Physics2D::Linecast({3, 5}, {3, 0}));
  Log::enabled = true;
}

TEST_F(Queries, OverlapPointAndBox) {
  StaticBox("a", {0, 0}, {1, 1}, 10);
  // The boxes span x -0.5 to 0.5 and 2.5 to 3.5. This one is a trigger, and overlap queries are
  // expected to report it too.
  StaticBox("b", {3, 0}, {1, 1}, 12, true);
  Collider2D* c = Physics2D::OverlapPoint({0.2f, 0.2f});
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->gameObject()->name, "a");
  EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0.2f}, 1 << 12), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0}), nullptr);
  // The query box spans 1.5 - 1.1 = 0.4 to 2.6 and touches both boxes by 0.1, so the mask alone
  // picks "b". At width 1.8 it spans 0.6 to 2.4 and touches neither.
  c = Physics2D::OverlapBox({1.5f, 0}, {2.2f, 0.5f}, 0, 1 << 12);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->gameObject()->name, "b");
  EXPECT_EQ(Physics2D::OverlapBox({1.5f, 0}, {1.8f, 0.5f}, 0), nullptr);
  // Turned 90 degrees, the long box reaches neither.
  EXPECT_EQ(Physics2D::OverlapBox({1.5f, 0}, {2.2f, 0.5f}, 90), nullptr);
}

TEST_F(Queries, NamedLayers) {
  struct Row {
    const char* name;
    int layer;
  };
  const Row rows[] = {{"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5},
                      {"Hero", 8},    {"Enemy", 12},        {"DeadEnemy", 23},     {"Airborne", 25},
                      {"Map", 10},    {"Platform", 13},     {"Bonus", 14}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(Physics2D::NameToLayer(r.name), r.layer);
    EXPECT_EQ(Physics2D::LayerToName(r.layer), r.name);
  }
  EXPECT_EQ(Physics2D::NameToLayer("map"), -1);  // names are exact
  EXPECT_EQ(Physics2D::LayerToName(9), "");
  Log::enabled = false;
  // An unknown name adds no bit and leaves the others intact: 1024 + 8192 = 9216.
  EXPECT_EQ(Physics2D::GetMask({"Map", "Platform", "nope"}), (1 << 10) | (1 << 13));
  Log::enabled = true;
}

}  // namespace
}  // namespace tavlo::test
