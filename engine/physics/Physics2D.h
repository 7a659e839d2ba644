#pragma once
// The 2D physics world (Box2D underneath): gravity, the layer collision matrix, named layers and queries.
//
// Stepping: the engine runs one Box2D step of Time::kFixedStep after FixedUpdate of all components, writes
// the body poses back to the transforms, then dispatches the contact callbacks (Enter/Stay/Exit, for
// collisions and triggers). Transforms written by game code (teleports, tweens, moving parents carrying a
// rider) are pushed to their bodies before the next step, velocity kept. A body under a body moved by
// physics is not carried by it (only transform writes carry).
//
// Contacts: one pair per two colliders, whatever the number of Box2D contacts behind it; a trigger pair
// when either is a trigger. Trigger pairs include kinematic/static overlaps; solid pairs need a dynamic
// body. Per step: the Exits, then the Enters, then the Stays, each in the order the pairs first touched.
// Receivers: every component (enabled or not) on the collider's object and on its body's object.
// An event is skipped when its receiver was deactivated or destroyed by an earlier handler; Enter/Stay
// also when the other side's object was destroyed. Disabling a collider, deactivating or destroying its
// object, turning its body's simulation off or toggling isTrigger ends its pairs with an Exit at once
// (inside the call; during a dispatch, later in the same dispatch), only to sides that had their Enter.
//
// Named layers (NameToLayer/LayerToName use this one table):
//    0 "Default"          1 "TransparentFX"     2 "Ignore Raycast"   4 "Water"          5 "UI"
//    8 "Hero"            10 "Map"              11 "OldBoss"         12 "Enemy"         13 "Platform"
//   14 "Bonus"           16 "BoxerParts"       17 "CastleFinish"    18 "RisingCactus"  19 "BalloonLift"
//   20 "WaterHazard"     22 "Rolling"          23 "DeadEnemy"       25 "Airborne"      26 "FallingBlock"
// The game refers to most of these by number; "Map", "Platform" and "Bonus" are looked up by name and got
// free numbers (10, 13, 14). Layer 9 is used by number only and has no name.
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit2D.h"

class b2World;

namespace tavlo {

class Collider2D;

class Physics2D {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr int AllLayers = -1;
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;
  // A body resting on flat ground keeps a solver residue in its velocity (about 1e-8, never exactly 0
  // while awake). Rules that ask for "velocity exactly 0" compare against this instead.
  static constexpr float kRestingSpeedTolerance = 1e-3f;
  static bool IsResting(float speed) { return speed < kRestingSpeedTolerance && speed > -kRestingSpeedTolerance; }

  static Vector2 gravity();
  static void SetGravity(Vector2 g);

  // The symmetric 32x32 matrix. Suppresses solid and trigger contacts between the two layers, not queries.
  // Only a real change of the cell refilters the fixtures on those layers.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  // -1 / "" when the name or number is not in the table.
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  // Mask of the named layers; unknown names are logged and skipped.
  static int GetMask(std::initializer_list<std::string_view> names);

  // The closest collider on the line (triggers included). A collider containing `start` is reported at
  // fraction 0 with the point `start`; a zero-length cast is a point query.
  static RaycastHit2D Linecast(Vector2 start, Vector2 end, int layerMask = DefaultRaycastLayers);
  // A collider (triggers included) containing the point / overlapping the box (angle in degrees), or none.
  static Collider2D* OverlapPoint(Vector2 point, int layerMask = DefaultRaycastLayers);
  static Collider2D* OverlapBox(Vector2 point, Vector2 size, float angle, int layerMask = DefaultRaycastLayers);

  // Pushes transform writes to the bodies now (the step does this by itself before simulating).
  static void SyncTransforms();

  // The Box2D world, created on first use. For benchmarks and diagnostics; game code uses the components.
  static b2World& world();
};

}  // namespace tavlo
