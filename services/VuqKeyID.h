#pragma once
// The ad-unit ids of the service layer's own ad logic, set by the bootstrap and the remote
// configuration, and a text the demo screen shows.
#include <string>
#include <vector>

#include "services/VuqRecords.h"

namespace tavlo {

class VuqKeyID {
 public:
  static inline std::string admobBannerID, admobInterID, admobVideoID, tesmoID, fbBannerID, fbInterID, fbVideoID,
      textDisplay;
  static inline std::vector<HouseAdTile> lstMoreGame;  // kept for the catalogue; nothing reads it

  static void ResetState() {
    admobBannerID = admobInterID = admobVideoID = tesmoID = fbBannerID = fbInterID = fbVideoID = textDisplay = "";
    lstMoreGame.clear();
  }
};

}  // namespace tavlo
