#pragma once
// A secret-area marker with a trigger: it publishes the landing, entrance or spawn position of the
// level's secret area, and arms the hero's pipe warp while he stands exactly on an entrance or exit pipe.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tavlo {

class HiddenBonusLevel : public ComponentOf<HiddenBonusLevel> {
 public:
  enum class HIDDENTYPE { FALL = 0, ENTER = 1, SPAWN = 2, EXIT = 3, HIDDEN_BUNUS = 4 };

  static inline Ref<HiddenBonusLevel> Instance_;
  HIDDENTYPE hiddenType = HIDDENTYPE::FALL;
  Vector3 vPos;

  // The pipe window: the hero's x must lie strictly within this of the marker's x less 0.02.
  static constexpr float kPipeCentre = 0.02f;
  static constexpr float kPipeWindow = 0.08f;

  HiddenBonusLevel() = default;
  explicit HiddenBonusLevel(HIDDENTYPE t) : hiddenType(t) {}

  void Start() override;
  void OnTriggerStay2D(Collider2D* other) override;
  void OnTriggerExit2D(Collider2D* other) override;

  static bool OnPipe(float markerX, float heroX);
};

}  // namespace tavlo
