#pragma once
// The bosses drawn with the skeletal stand-in (fire, Dracula, scorpion, spider, stone) share this:
// health counted in hits, the fight that starts once the hero is in the arena, the HUD's health bar,
// a hit with its 2 s blink, the death and the level end it brings, and the body-contact rule.
//
// Each frame: CheckMeetPlayer, then Move while `state` is move. The fight starts the first frame the
// hero is alive and the arena trigger has been touched (TavloAction::check); from then on the boss is
// moved while it is within 15 units of the hero. A hit is refused before the fight, without hits left
// and inside the blink; it switches the hero's contacts with every live enemy (layers 8/12) off for
// the blink. Die runs once whoever calls it; the level-complete dialog and the switch-off of the
// object both fall due 2 s later, the dialog first.
#include <string>

#include "enemies/BossStatus.h"
#include "enemies/HeroHitTarget.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "screens/UIGameController.h"

namespace tavlo {

class Collider2D;

class BossBase : public ComponentOf<BossBase, HeroHitTarget>, public BossStatus {
 public:
  enum class StateBoss { idle = 0, move = 1, attack = 2, die = 3, hurt = 4 };

  static constexpr int kLayerHero = 8;
  static constexpr int kLayerLive = 12;
  static constexpr float kMeetDistance = 15;
  static constexpr float kDialogDelay = 2;
  static constexpr float kSwitchOffDelay = 2;

  int totalHit = 3;
  float moveSpeed = 0;
  StateBoss state = StateBoss::idle;
  std::string stun = "stun", idle = "idle", attack = "attack", run = "run", die = "die", jumpUp = "jumpUp";
  Ref<Rigidbody2D> rig;
  float curPosY = 0;
  Ref<SkeletonAnimation> sAnim;
  float score = 0;
  RaycastHit2D hitWall;
  int lmMap = 0;
  int lmPlayer = 0;
  bool hurtable = true;
  Ref<UIGameController> ui;
  Ref<GameObject> warning;  // an effect that is switched on and left in place when the fight starts
  int startHealth = 0;
  float timer = 0;  // the blink's progress, in steps of 0.1 (32-bit on purpose: ten steps reach past 1)
  bool checkMeetPlayer = false;

  std::string bossKind;  // the template it was made from, for the report

  Rank rank() const override { return Rank::BossBase; }
  bool OnStomp(TavloPlayerController& hero) override;
  bool OnHeadHit(TavloPlayerController& hero) override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D* other) override;

  virtual void Idle();
  virtual void Attack();
  virtual void Move();
  virtual void Hurt();
  virtual void Die();
  virtual void CheckMeetPlayer();

  void PlayAnimation(const std::string& anim, bool isStun);
  Coroutine animHurt();
  void ShowWinDialog();
  void FlipRHINO();

  // Has the death run (a separate mark from `state`, which is set to die before Die is called).
  bool died() const { return died_; }
  View BossView() const override;
  // A powered hero touched by a boss or its parts: both powers go, he shrinks and turns immortal.
  static void ShrinkHero(TavloPlayerController& hero);

 protected:
  // The body-contact rule of the fire, Dracula and scorpion bosses.
  void BodyContact(GameObject* other);
  // An accepted hit: the blink window opens on layer 0, the bar goes down, the last one kills.
  void TakeHit();
  // The shielded hero's touch: the boss counts for the missions and the kills, and dies.
  void ShieldedKill();
  // The fireball's side of a hit: it bursts.
  static void BurstBullet(GameObject* bullet);
  // The HUD bar: hits left over the hits at the fight's start (0 when there were none).
  void ShowHealth();
  // The skeleton's tint, kept when the skeleton is gone.
  void Tint(float alpha);
  virtual const char* StateName() const;

 private:
  bool died_ = false;
  bool meetPosted_ = false;
};

}  // namespace tavlo
