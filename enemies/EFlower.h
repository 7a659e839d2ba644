#pragma once
// The biting flower: waits 2 s at home, rises 1.5 and waits 2 s, rises to 3.5 and waits 2 s, sinks home,
// and so on; it holds still while the hero stands right above it and everything stops while he is 10
// or more units away in x. Touching it hurts; a fireball, the shield or a snail kills it (it fades, then counts).
#include <string>

#include "enemies/BulletHitTarget.h"
#include "enemies/SnailShellTarget.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tavlo {

class GameObject;

class EFlower : public ComponentOf<EFlower>, public BulletHitTarget, public SnailShellTarget {
 public:
  int lmPlayer = 0;
  float speed = 2;
  bool isDes1 = true;
  bool isDes2 = true;
  std::string animNormal = "normal", animFly = "fly";
  Vector3 vCurDes, vDes1, vDes2;
  float time2Change = 0, time2Change1 = 0, time2Reset = 0;
  Ref<SkeletonAnimation> sAnim;
  bool isDie = false;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(Collider2D* other) override;

  // One step of the death: the fade, and once it is faded the count (once).
  void Die();
  // A live fireball's trigger contact.
  BulletHitTarget::Rank bulletRank() const override { return BulletHitTarget::Rank::Other; }
  bool OnBulletHit(Bullet& ball, BulletContact contact) override;
  // A snail's touch, in any state of the snail: the death starts as a fireball's does.
  void KilledBySnailShell() override { Die(); }

 private:
  void Cycle();
  void MoveTowards(Vector3 target);
  bool counted_ = false;
  const char* cause_ = "fireball";
};

}  // namespace tavlo
