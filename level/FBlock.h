#pragma once
// A heavy block that hangs until the hero comes within 1.5 horizontally, then drops and crushes him
// by its own probes. Lives on layer 26; gone once the hero is more than 8 past it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "hero/TavloPlayerController.h"

namespace tavlo {

class Rigidbody2D;

class FBlock : public ComponentOf<FBlock> {
 public:
  int lmPlayer = 0;
  int lmGround = 0;
  Ref<Rigidbody2D> rig;
  bool isMid = false, isMidR = false, isR = false, isMidL = false, isL = false;
  bool check1 = false, check2 = false, check3 = false;
  Vector3 curPos;
  Ref<TavloPlayerController> tpc;
  float heigh = 1;

  static constexpr int kLayer = 26;
  static constexpr int kHeroLayer = 8;
  static constexpr float kDropRange = 1.5f;
  static constexpr float kProbe = 0.7f;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(const Collision2D& c) override;
  void CheckdiePlayer();

 private:
  bool fallen_ = false;
};

}  // namespace tavlo
