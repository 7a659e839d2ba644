#pragma once
// The bonus part of a bonus or hidden block (child 0 of the block object). A bump from below
// raises the block once and releases what it holds; the block then shows its used look.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"

namespace tavlo {

class Collision2D;

class BonusBlock : public ComponentOf<BonusBlock> {
 public:
  enum class bonusType { none = 0, mush = 1, coin = 2, star = 3, diamond = 4, baloon = 5 };

  bool isHiddenBlock = false;  // written by the block set-up at level load
  bonusType type = bonusType::none;
  Ref<Animator> anim;  // the block's (parent's)
  Vector3 curPos;
  std::vector<Vector3> lstPos;
  bool isMoveBlock = false;
  int indexPos = 0;        // never reset, so the block rises on its first bump only
  Ref<BoxCollider2D> box;  // the block's own collider (parent's)
  Ref<Transform> tavlo;

  static constexpr float kBumpHeight = 0.3f;
  static constexpr float kBumpSpeed = 2.5f;
  static constexpr const char* kUsedState = "BonusBlock_Normal";

  void Start() override;
  void Update() override;
  void OnCollisionEnter2D(const Collision2D& c) override;

  void InitItem();
  Coroutine MoveBlock();

  // Counts for the run report.
  static inline int bumpedCount = 0;

 private:
  Transform* Block() const;
};

}  // namespace tavlo
