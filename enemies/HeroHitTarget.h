#pragma once
// What the hero's hit checks and his foot trigger do to an object on the enemy layers. Every enemy
// and boss kind implements this on its own component (Enemy, Bird, Ghost, EnemyBase, Boss, BossBase,
// BossStoneTrigger, Spider, ...), deriving from HeroHitTarget instead of Component:
//   class Enemy : public ComponentOf<Enemy, HeroHitTarget> { Rank rank() const override { ... } ... };
// The hero picks one object by his probes (or his foot trigger lands on one) and hands it to Stomp,
// HeadHit, SideHit or FootStomp below, which ask its targets in rank order and stop at the first that
// answers true (the hit is dealt with). An object with no target is ignored, and said once in the log:
// until the bosses are built, that is every hit on a boss.
#include <vector>

#include "engine/core/Component.h"

namespace tavlo {

class CheckGround;
class GameObject;
class TavloPlayerController;

class HeroHitTarget : public Component {
 public:
  // The order in which the hero's checks ask the kinds found on one object.
  enum class Rank {
    EnemyBase = 10,
    Boss = 20,
    BossBase = 30,
    BossStoneTrigger = 40,
    Spider = 50,
    Bird = 60,
    Ghost = 70,
    Enemy = 80
  };
  // What the foot trigger's landing did: nothing, a hit, or a stomp (the foot trigger then switches off:
  // one foot stomp per play screen, the probes take over).
  enum class Foot { Ignored, Hit, Stomped };

  virtual Rank rank() const = 0;

  // The stomp probes (the hero in the air, falling on it). The ranks after Spider are asked only while
  // the object has no Boss target, the hero's isHaveImmortal is clear and he is not grounded.
  virtual bool OnStomp(TavloPlayerController& /*hero*/) { return false; }
  // The head probes (the hero in the air, jumping into it).
  virtual bool OnHeadHit(TavloPlayerController& /*hero*/) { return false; }
  // The side probes (the hero on the ground walking into it); never asked while he is immortal. A kick
  // of a withdrawn shell turns it away from the hero with the enemy's own CheckTurnBack.
  virtual bool OnSideHit(TavloPlayerController& /*hero*/) { return false; }
  // The foot trigger touched it (layer 12 only); `hero` may be missing on a bare foot trigger. The
  // general enemy: unshelled, the hero bounces (JumpEnemy), +100, Die (Die2 under the shield); shelled
  // with armour HAVE, he bounces, isJumpUp is set and foot.JumpUpSnail(this) follows; Stomped either
  // way. A boss that is not blinking: bounce and BossHurt, Hit.
  virtual Foot OnFootStomp(CheckGround& /*foot*/, TavloPlayerController* /*hero*/) { return Foot::Ignored; }
  // CheckGround::JumpUpSnail, only while isJumpUp (cleared here): totalHit goes down by one; with hits
  // left and the shell NORMAL, BOOTS or DEACTIVE, +100, bossType STAND, "die" plays, shell BOOTS. When
  // the last hit was taken: ACTIVE becomes DEACTIVE with totalHit 2; BOOTS turns away from the hero
  // (CheckTurnBack) and becomes ACTIVE.
  virtual void OnShellStomp(TavloPlayerController* /*hero*/) {}

  // The hero's checks on the object they picked: its targets are asked in rank order until one deals
  // with the hit. An object with no target is ignored and said once in the log.
  // The stomp asks the ranks after Spider only from a real fall: not on a boss, not while the hero's
  // isHaveImmortal is set, not when he is grounded.
  static void Stomp(const GameObject& object, TavloPlayerController& hero);
  static void HeadHit(const GameObject& object, TavloPlayerController& hero);
  static void SideHit(const GameObject& object, TavloPlayerController& hero);
  // The foot trigger's landing: the first target that does not ignore it decides.
  static Foot FootStomp(const GameObject& object, CheckGround& foot, TavloPlayerController* hero);

  // The live targets on `object`, in rank order.
  static std::vector<HeroHitTarget*> On(const GameObject& object);
  // Logs, once per run, that a hero check found `object` and nothing on it answers hits.
  static void NoTarget(const GameObject& object, const char* check);

 private:
  // The one walk the four checks share: `ask(target, all targets)` in rank order; true ends the walk.
  template <class Ask>
  static void AskInRank(const GameObject& object, const char* check, Ask ask);
};

}  // namespace tavlo
