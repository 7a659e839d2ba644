#pragma once
// A minion of the spider boss: it bobs 3.5 units below its start while the boss's fight runs, dies to
// a stomp, a fireball, the shielded hero's touch or the boss's death, and comes back 6 s later.
#include "enemies/HeroHitTarget.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace tavlo {

class BossSpider;

class Spider : public ComponentOf<Spider, HeroHitTarget> {
 public:
  static constexpr float kBobDepth = 3.5f;
  static constexpr float kBackAfter = 6;

  float speedMove = 1.5f;
  float startSpeed = 0;
  Ref<BossSpider> boss;
  Vector2 startPos;
  Ref<Rigidbody2D> rb;
  Ref<BoxCollider2D> box;
  Ref<Animator> anim;
  bool die = false;

  Rank rank() const override { return Rank::Spider; }
  bool OnStomp(TavloPlayerController& hero) override;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(Collider2D* other) override;

  void SpiderHurt();
  void SpawnEnemySpider();
};

}  // namespace tavlo
