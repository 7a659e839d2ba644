#pragma once
// The hero's size: the instant shrink after a hit and the grow routine of a mushroom or fire pickup.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tavlo {

class TavloPlayerController;

class FunctionItem : public ComponentOf<FunctionItem> {
 public:
  static constexpr float kSmallScale = 0.6f;
  static constexpr float kBigScale = 0.92f;

  Ref<TavloPlayerController> tavloController;
  float wDoEatMush1 = 0.1f;   // each step of the grow flicker
  float wDoEatMush15 = 1.5f;  // the last, long step

  void Awake() override;

  // Small at once. Changes no flag: the callers clear the power flags themselves.
  void SetPlayerNormal();
  // Starts the grow routine.
  void SetPlayerHasMush();
  Coroutine DoEatMush();
  // The pictures of the size the hero is drawn at, so their pixels stay the world's: the body's art
  // follows the grow's flicker, the shield's the root's size.
  void PickArtOfSize();

 private:
  float FacingSign() const;  // -1 while the hero faces left
  void SetBodyRest();        // the body child back at its rest look
  CoroutineHandle grow_;
  bool flickerSmall_ = false;  // the grow's flicker draws the body at the small size
};

}  // namespace tavlo
