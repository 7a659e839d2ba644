#pragma once
// Keeps a house banner within 350..1200 by 50..628 reference pixels, at the foot of the screen or
// at its top (VuqData::isShowBannerBottom). The banner is anchored at the canvas's bottom-left.
#include "engine/core/Component.h"

namespace tavlo {

class ResizeBanner : public ComponentOf<ResizeBanner> {
 public:
  void OnEnable() override;
};

}  // namespace tavlo
