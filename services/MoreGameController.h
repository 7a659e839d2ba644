#pragma once
// The more-games list: one tile per entry of VuqData::lstMoreGame, made when the list first
// starts, and an impression report of VuqData::lstMoreGameID every time the list is enabled.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tavlo {

class MoreGameController : public ComponentOf<MoreGameController> {
 public:
  Ref<GameObject> gItem;            // the tile template
  Ref<GameObject> gMoreGameCanvas;  // closed by the list's close button

  void Start() override;
  void OnEnable() override;
  void ActionImpresstion();
  void CloseMoreGameCanvas();
  int tiles() const { return tiles_; }

 private:
  int tiles_ = 0;
};

}  // namespace tavlo
