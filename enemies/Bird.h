#pragma once
// A flyer's patrol: up and down, or left and right dropping one egg per pass to the right. The
// spider variant hangs on its thread, loses a hit per stomp or fireball and dies at none.
#include "enemies/Enemy.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/TavloPlayerController.h"

namespace tavlo {

class GameObject;

class Bird : public ComponentOf<Bird, HeroHitTarget> {
 public:
  enum class MOVE_DIR { UP_DOWN = 0, LEFT_RIGHT = 1, NORMAL = 2 };
  enum class TypeEnemy { BIRD = 0, BEE = 1 };

  TypeEnemy type = TypeEnemy::BIRD;
  float speed = 1;
  MOVE_DIR moveDir = MOVE_DIR::UP_DOWN;
  Ref<GameObject> gEgg;
  float posX = 0;
  bool isSpider = false;
  Vector3 vCurrentPos;
  Vector3 desPosY;
  Vector3 desPosX;
  bool isMoveUp = true, isMoveLeft = true;
  int posEggFallDown = 0;
  Ref<Animator> anim;
  bool isAttack = false;
  bool isInGround = false;
  bool isDie = false;
  Ref<Rigidbody2D> rb;
  Ref<Enemy> enemy;
  Ref<TavloPlayerController> tavlo;
  RaycastHit2D hitDown;
  bool isDeActive = false;
  float timeShieldCountDown = 0;
  int dragAgain = 0;
  Ref<GameObject> boss;

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D* other) override;

  // The hero's hit checks on this flyer (true: the hit is dealt with).
  Rank rank() const override { return Rank::Bird; }
  bool OnStomp(TavloPlayerController& hero) override;
  bool OnHeadHit(TavloPlayerController& hero) override;
  bool OnSideHit(TavloPlayerController& hero) override;

  void SpiderHurt();
  void SpiderDie();
  void FlipX(float sign);
  void DragEgg();
  void DeActive();

 private:
  void UpDown();
  void LeftRight();
  // Knocked off already, or dead by the general enemy's deaths.
  bool Dead();
  // The shielded hero's knock-off from below or from the side.
  void KnockOff(bool hideThread);
};

}  // namespace tavlo
