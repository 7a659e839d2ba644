#pragma once
// On the child of a floating item: lifts its parent 0.8 out of the block, then keeps it bobbing.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tavlo {

class ItemMoveUp : public ComponentOf<ItemMoveUp> {
 public:
  Vector3 vDes;
  int indexL = 0;
  std::vector<Vector3> lstPosLeft;
  bool isMoveUp = false;
  Ref<Animator> anim;

  static constexpr float kRise = 0.8f;
  static constexpr float kRiseSpeed = 1.5f;
  static constexpr float kBob = 0.2f;
  static constexpr float kBobSpeed = 0.5f;

  void OnEnable() override;
  void Update() override;

 private:
  Transform* Item() const;
};

}  // namespace tavlo
