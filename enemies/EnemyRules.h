#pragma once
// What the stand-alone enemy kinds (the hit-count family, the ghost, the flying turtle, the duck, the
// boxer, the flower, the cacti and the water enemies) share: the hero and the play screen as they
// reach them, the kill bookkeeping, and the hurt rule each kind applies to a hero it touches.
#include <string>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit2D.h"

namespace tavlo {

class Component;
class GameObject;
class TavloPlayerController;
class Transform;

namespace rules {

// The hero (TavloPlayerController.Instance), or none.
TavloPlayerController* Hero();
// The play screen's gPlayer, else the hero's own transform, else none.
Transform* PlayerTransform();
// The hero controller on an object the enemy touched (its own, or its parent's).
TavloPlayerController* HeroOn(GameObject* g);
bool HeroDead(const TavloPlayerController* hero);
bool TagContains(const GameObject* g, const char* part);
// The main camera's x, or `fallback` without a camera.
float CameraX(float fallback);

RaycastHit2D Cast(Vector2 from, Vector2 to, int mask);
// Any of the casts met the hero (an object carrying his controller).
bool HitsHero(const RaycastHit2D& h);

// The counters a death reaches: the mission of `name`, the kill statistic, points, the run report.
void Mission(const std::string& name);
void KillStatistic();
void Score(float points);
void Report(const GameObject* g, const char* cause);
// A kind that fades out is counted at the end of its fade: it goes, with the effect `enemy_killed`,
// 100 points, the report, its mission and the kill statistic.
void CountFadedKill(GameObject* g, const char* cause);
// The effect `enemy_killed`, played only when the effect source is quiet.
void PlayKilled();
// The fireball that touched an enemy shows its explosion.
void ExplodeBullet(GameObject* ball);

// The hurt rule's last two steps, as the kinds apply them: powered, the hero loses both powers,
// shrinks and turns immortal, and when `layer` is given the hero's layer stops colliding with it;
// otherwise he dies. The callers test the shield and the hero's immortality first.
void HurtHero(TavloPlayerController* hero, int layer = -1);

// Kinds that stand on a part on the dead enemies' layer keep the hero passing through it.
void KeepHeroOffDeadLayer();

// An enemy kind's living objects for the run report: `dead` tells whether one has died.
void Track(Component* enemy, bool (*dead)(const Component&));

}  // namespace rules
}  // namespace tavlo
