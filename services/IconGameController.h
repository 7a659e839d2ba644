#pragma once
// House-ad icon slots: when the picture cache is ready, up to one distinct icon per slot, chosen
// at random from VuqData::lstIcon, each id added to the impression list dp_.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "services/VuqRecords.h"

namespace tavlo {

class IconGameController : public ComponentOf<IconGameController> {
 public:
  std::vector<Ref<GameObject>> icons;  // each holds a GameItem
  DataParse dp_;

  void Start() override;
  void InitSpriteImage();
  void ActionImpresstion();
};

}  // namespace tavlo
