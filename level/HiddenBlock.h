#pragma once
// A hidden block: invisible and passable until the hero jumps into it from below (or the bought
// reveal shows every hidden block). Its first child is the bonus part (BonusBlock).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace tavlo {

class HiddenBlock : public ComponentOf<HiddenBlock> {
 public:
  int lmPlayer = 1 << 8;  // the hero's layers
  Ref<SpriteRenderer> sprite;
  Ref<BoxCollider2D> box;
  bool isCheckedHidden = false;

  static constexpr float kRange = 5.f;      // the probe runs only this close to the hero
  static constexpr float kProbeTop = 0.3f;  // the probe below the block's centre
  static constexpr float kProbeBottom = 0.35f;

  void Start() override;
  void FixedUpdate() override;
  void CheckBuyShowHidden();

 private:
  void MakeSolid();
};

}  // namespace tavlo
