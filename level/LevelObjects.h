#pragma once
// What the level's moving surfaces, hazards, trampolines and falling blocks share: finding the hero
// and the camera, carrying a rider, the hurt rule's hero side, and the counts of the runner's
// "objects" report section.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace tavlo {

class Component;
class GameObject;
class Transform;
class TavloPlayerController;

// What the hero's fireball offers the hazards it hits; the fireball implements it.
class FireballHit {
 public:
  virtual ~FireballHit() = default;
  // Knocked down with what it hit: it stops and falls (gravity 1.5).
  virtual void SetFallDown() = 0;
};

namespace objects {

// The hero's transform as the play controller knows it (`GameController.gPlayer`), else the hero
// controller's; none without a hero.
Transform* Hero();
// The controller on that transform's object, else the hero singleton.
TavloPlayerController* HeroController();
bool IsHero(const GameObject* g);  // tagged "TavloPlayer"
// The main camera's x; `fallback` without a camera.
float CameraX(float fallback);

// What stands on a trampoline or a falling block: five short upward casts (0.35 high) from its
// centre against `mask`, at x offsets 0, +0.15, -0.15, +0.3 and -0.3, in that order.
std::array<bool, 5> StandingProbes(Vector3 at, int mask);

// The rider rule: the hero becomes a child of the carrier while a contact lasts, and a root object
// again when it ends. Carriers have unit scale and no rotation, so his own scale stays his world scale.
// A contact lasts while any of his colliders touches the carrier; RiderExit is true when the last ended.
void Carry(GameObject* hero, Transform& carrier);
void RiderEnter(GameObject* hero, Component& carrier);
bool RiderExit(GameObject* hero, Component& carrier);

// The hero side of the hurt rule: he loses his power and turns immortal, or he dies.
void ShrinkHero(TavloPlayerController* hero);
void KillHero(TavloPlayerController* hero);

// Moves `t` by at most `step` towards path[index]; on arrival the index moves on, and at the last
// point the path is reversed so the mover goes back the way it came.
void StepAlongPath(Transform& t, std::vector<Vector3>& path, int& index, float step);

// An editor setting given by the level map (a property of the placed object), else `fallback`.
float Setting(const Component* c, const std::string& key, float fallback);
bool Setting(const Component* c, const std::string& key, bool fallback);
std::string Setting(const Component* c, const std::string& key, const std::string& fallback);

// Run counts for the report.
struct Stats {
  static inline std::map<std::string, int> hazardHits;  // by template
  static inline int trampolineJumps = 0;
  static inline int fallingBlocks = 0;
  static void Reset();
};
// The template a level object was copied from ("" when it was not placed from one).
std::string TemplateOf(const Component* c);
void CountHazardHit(const Component* hazard);

}  // namespace objects
}  // namespace tavlo
