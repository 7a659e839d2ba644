#pragma once
// Kept across scene changes: the item table and the stored star total.
#include "core/ItemInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tavlo {

class GameDataController : public ComponentOf<GameDataController> {
 public:
  static inline Ref<GameDataController> Instance;
  Ref<ItemInfo> item;

  static int GetStar();             // "StarTotal", default 0
  static void SetStar(int delta);   // "StarTotal" += delta, durable at once

  // The first instance is kept; later copies (a reload of the first scene) destroy themselves.
  void Start() override;
};

}  // namespace tavlo
