#pragma once
// One house-ad tile: its picture from the cache (VuqData::dicSpr) or, without one, the tile
// switches itself off. A click reports itself to the ads backend and opens the tile's link (http
// and https only). An icon tile shows the picture on its own image; a more-games tile has its
// picture at child 0 and its title at child 2.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "services/VuqRecords.h"

namespace tavlo {

class GameItem : public ComponentOf<GameItem> {
 public:
  static inline Ref<GameItem> Instance;

  int id = 0;
  VuqCrossAds::ADS_TYPE adsType = VuqCrossAds::ADS_TYPE::MOREGAME;
  std::string title, uri, imageUrl;
  int duration = 0, indexIcon = 0;

  void Start() override;
  void SetData(const HouseAdTile& tile);
  void ApplyPicture();
  void OpenURL();
  void ActionImpresstion();
  void ActionClick();
};

}  // namespace tavlo
