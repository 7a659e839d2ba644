#pragma once
// Engine-side state of the physics: the Box2D world, the body and collider lists, the layer matrix,
// the per-step transform sync and the contact tracker. Game code uses the components and Physics2D.
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision2D.h"

namespace tavlo {

class Collider2D;
class Rigidbody2D;
class HingeJoint2D;

namespace detail {

// Shapes in body space produced by a collider; degenerate pieces are dropped while adding.
struct ShapeList {
  std::vector<b2PolygonShape> polygons;
  std::vector<b2CircleShape> circles;
  std::vector<b2EdgeShape> edges;
  std::vector<std::unique_ptr<b2ChainShape>> chains;  // b2ChainShape owns its points: not copyable
  // A convex polygon of 3..8 points in any winding; false (nothing added) when degenerate.
  bool AddConvex(const Vector2* pts, int count);
  // Any simple polygon: one piece when convex and small enough, else triangles.
  void AddPolygon(std::vector<Vector2> pts);
  void AddCircle(Vector2 center, float radius);
  void AddEdge(Vector2 a, Vector2 b);
  // An open polyline solid from both sides and smooth over its joints: two one-sided chains, one per side.
  void AddPolyline(const std::vector<Vector2>& pts);
  bool empty() const { return polygons.empty() && circles.empty() && edges.empty() && chains.empty(); }
};

struct Pose {
  Vector2 p;
  float angle = 0;  // radians, Box2D's sense
};
// The body pose a transform stands for: position and rotation (scale and flips stay in the fixtures).
Pose PoseOf(const Transform& t);
// Maps world space into the space of a body at `pose`.
Affine2 InversePose(const Pose& pose);

}  // namespace detail

// Per collider pair Enter/Stay/Exit, derived each step from Box2D's touching contacts (plus the
// kinematic/static trigger overlaps Box2D never makes) and dispatched after the step.
class PhysicsContacts {
 public:
  struct Pair {
    uint64_t key = 0;
    Collider2D* a = nullptr;  // lower instance id
    Collider2D* b = nullptr;
    bool trigger = false;
    bool enteredA = false, enteredB = false;  // Enter was delivered to that side
    bool dead = false;                        // ended by a teardown during this dispatch
    uint64_t seq = 0;                         // first-seen order
    int contactCount = 0;                     // solid pairs: the Box2D contacts behind the pair
    b2Contact* contacts[Collision2D::kMaxContacts] = {};
    Vector2 velA, velB;
  };
  enum class Kind { Enter, Stay, Exit };

  // After a step: rebuild the touching set and dispatch the differences.
  void Update(b2World& world, const std::vector<Rigidbody2D*>& bodies);
  // The collider leaves the world: its pairs end with Exit (delivered at once, or later in the running dispatch).
  void Teardown(Collider2D* c);
  void Clear();
  size_t pairCount() const { return pairs_.size(); }
  bool IsTouching(const Collider2D* a, const Collider2D* b) const;
  // Bumped whenever Box2D contacts may have been destroyed (fixtures, bodies, types, steps), so a
  // Collision2D knows whether the contacts it points at are still there.
  static void WorldChanged() { ++generation_; }
  static uint64_t generation() { return generation_; }

 private:
  struct Event {
    Kind kind;
    int index;  // pairs_ for Enter/Stay, exits_ for Exit
  };
  struct Touch {
    uint64_t key;
    Collider2D* a;
    Collider2D* b;
    bool trigger;
    b2Contact* contact;  // none for the overlap pass
    uint32_t order;      // collection order, to break ties repeatably
  };
  void Collect(b2World& world, const std::vector<Rigidbody2D*>& bodies);
  void Dispatch();
  void DeliverSide(Kind kind, Pair& p, bool sideA);
  static inline uint64_t generation_ = 1;

  std::vector<Pair> pairs_;  // sorted by key
  std::vector<Pair> exits_;
  std::vector<Event> events_;
  std::vector<Touch> touches_;
  std::vector<Pair> next_;
  std::vector<int> order_;
  uint64_t nextSeq_ = 1;
  bool dispatching_ = false;
};

namespace detail {

class PhysicsWorld : public b2ContactFilter, public b2DestructionListener {
 public:
  static PhysicsWorld& Get();       // creates the world on first use
  static PhysicsWorld* IfExists();  // teardown paths never create it

  b2World& world() { return *world_; }
  // One fixed step: sync transforms, Box2D Step, write poses back, contacts.
  void Step();
  void SyncTransforms();
  void Reset();

  // Layer matrix.
  bool LayersCollide(int a, int b) const { return (rows_[a & 31] >> (b & 31)) & 1u; }
  void SetIgnore(int a, int b, bool ignore);
  Vector2 gravity() const { return gravity_; }
  void SetGravity(Vector2 g);

  // Bodies.
  void AddBody(Rigidbody2D* rb);
  void RemoveBody(Rigidbody2D* rb);
  void SyncBody(Rigidbody2D* rb);  // teleport the body when game code moved its transform
  void MarkOrderDirty() { orderDirty_ = true; }
  static void WakeTouching(b2Body* body);

  // Colliders.
  void Attach(Collider2D* c);
  void Detach(Collider2D* c);
  void Reattach(Collider2D* c);  // silent move to another body (a body appeared or went away)
  void Rebuild(Collider2D* c);   // silent: contacts that go on stay one pair
  void Refilter(Collider2D* c);  // after a layer change
  void ApplyMaterial(Collider2D* c);
  Rigidbody2D* FindHost(const Collider2D* c) const;
  PhysicsContacts& contacts() { return contacts_; }

  // Joints.
  b2Body* GroundBody();
  void AddJoint(HingeJoint2D* j);
  void RemoveJoint(HingeJoint2D* j);

  const std::vector<Rigidbody2D*>& bodies() const { return bodies_; }
  size_t colliderCount() const { return colliders_.size() - holes_; }

  // b2ContactFilter
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  // b2DestructionListener
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture*) override {}

 private:
  PhysicsWorld();
  void Create();
  void SyncCollider(Collider2D* c);
  void BuildFixtures(Collider2D* c, b2Body* body);
  void DestroyFixtures(Collider2D* c);
  void WriteBack();
  void SortByDepth();

  std::unique_ptr<b2World> world_;
  Vector2 gravity_{0, -9.81f};
  std::array<uint32_t, 32> rows_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Rigidbody2D*> byDepth_;
  bool orderDirty_ = true;
  std::vector<Collider2D*> colliders_;  // attached colliders in creation order; nullptr: a hole
  size_t holes_ = 0;
  void CloseHoles();
  std::vector<Collider2D*> carried_;
  std::vector<HingeJoint2D*> joints_;
  b2Body* ground_ = nullptr;
  PhysicsContacts contacts_;
};

}  // namespace detail
}  // namespace tavlo
