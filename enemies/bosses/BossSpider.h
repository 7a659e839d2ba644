#pragma once
// The spider boss moves only up and down: it climbs to each of its heights in turn and drops back to
// where it started. Its death posts DieBossSpider, which kills every minion spider with it.
#include <vector>

#include "enemies/bosses/BossBase.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"

namespace tavlo {

class BossSpider : public ComponentOf<BossSpider, BossBase> {
 public:
  std::vector<Ref<Transform>> posRound;
  Vector2 posStart;
  int rand = 0;
  bool checkSetSpeed = false;
  float startMove = 0;
  Ref<BoxCollider2D> box;

  void Start() override;
  void Move() override;
  void Hurt() override;
  void Die() override;
  void OnTriggerEnter2D(Collider2D* other) override;

  void CheckRound();
};

}  // namespace tavlo
