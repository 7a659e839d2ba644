#pragma once
// The shell of a third ad network: kept across scenes, the first one wins. It does nothing else.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tavlo {

class VuqTesmoAds : public ComponentOf<VuqTesmoAds> {
 public:
  static inline Ref<VuqTesmoAds> THIS;
  std::string adsKey;
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace tavlo
