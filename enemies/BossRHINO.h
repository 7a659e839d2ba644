#pragma once
// The charging rhino, drawn with the skeletal stand-in. Its fight starts at the arena trigger; then,
// within 15 units of the hero, a RHINO patrols between walls on level 10 and charges and leaps on
// level 30, and a RHINO_ANGRI waits for the hero at its cue distance and then charges back and forth.
// Its children find it through their parent: 0 the head (BossHead, the stomp target), 1 the hand
// (BossHand, which hurts the hero), 2 its body. Hits come from stomps on the head and from fireballs on
// either part; the HUD's boss bar shows the hits left, and its death ends the level.
#include <string>

#include "enemies/BossStatus.h"
#include "enemies/BulletHitTarget.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/physics/RaycastHit2D.h"

namespace tavlo {

class Bullet;
class GameObject;
class ParticleSystem;
class Rigidbody2D;
class SkeletonAnimation;
class TavloPlayerController;
class Transform;

class BossRHINO : public ComponentOf<BossRHINO>, public BossStatus {
 public:
  enum class BOSS_TYPE { RHINO = 0, RHINO_ANGRI = 1 };
  enum class BOSS_STATE { DIE = 0, IDLE = 1, RUN = 2, ATTACK = 3, STUN = 4, JUMP_UP = 5 };

  static constexpr int kLayerHero = 8;
  static constexpr int kLayerEnemy = 12;
  static constexpr int kLayerDead = 23;
  static constexpr int kLayerParts = 25;
  static constexpr float kActRange = 15;
  static constexpr int kStompScore = 100;

  BOSS_STATE bossState = BOSS_STATE::IDLE;
  BOSS_TYPE bossType = BOSS_TYPE::RHINO;
  int lmMap = 0;
  int lmPlayer = 0;
  Ref<Transform> trTarget;
  float dis4Attack = 0;
  int totalHit = 8;
  float moveSpeed = 0;
  std::string stun = "stun", idle = "idle", attack = "attack", run = "run", die = "die", jumpUp = "jumpUp";
  float timeStun = 0;
  Ref<Rigidbody2D> rig;
  RaycastHit2D hitWall;
  Ref<SkeletonAnimation> sAnim;
  float timeCountdown = 0;
  bool isBeginAtt = false;
  bool isStun = false;
  bool isBlink = false;
  float curGravity = 0;
  int score = 1000;
  float startHealth = 0;
  Ref<ParticleSystem> warning;
  bool meetPlayer = false;
  bool check = false;
  float countFlipBoss = 0;
  float curPosY = 0;
  float jumpStep = 0;
  float hopHeight = 1.88f;
  bool hopping = false;
  // The template it was made from ("rhino").
  std::string kind;

  View BossView() const override;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  void HurtRhino();
  void ChangeLayerID(int layerID);
  void FlipRHINO();
  void PlayAnimation(const std::string& anim, bool isStun);
  void Die();
  Coroutine RhinoJumpUp();
  Coroutine ShowWinDialog();
  Coroutine Wait(float seconds);

  // Alive for its parts: not yet marked dead, or hits left.
  bool Alive() const { return bossState != BOSS_STATE::DIE || totalHit > 0; }
  bool dead() const { return died_; }

  // What the parts share. A shielded hero's touch marks the rhino dead (the kill counts); Die follows
  // in the physics step.
  void ShieldKill();
  // A fireball (tag "Bullet") on a part's trigger: its burst, one hit without score, the part's blink;
  // the ball is untagged so it counts once. False for any other contact.
  bool FireballHit(Bullet& ball, BulletContact contact, Component& part);
  // The rhino a part belongs to: the part's parent.
  static BossRHINO* Of(const Component& part);
  // A part's trigger touched: the hero it touched while the rhino lives, else none. A shielded hero's
  // touch is the kill, and gives none too.
  TavloPlayerController* TouchedBy(Collider2D* other);
  // The blink of a part: the parts on layer 23 and the skeleton at half alpha for 1.4 s.
  Coroutine PartBlink(float step);

 private:
  void Patrol();
  void Angry();
  void Charge();
  float HealthFill() const;
  bool died_ = false;
};

}  // namespace tavlo
