#pragma once
// The mission popup shown before a fresh level: the level, the two missions with their icons, and
// after three games over the offer variant of its content.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tavlo {

class GameObject;
class Image;
class Text;

class PopupMission : public ComponentOf<PopupMission> {
 public:
  Ref<Text> txtLevel;
  Ref<Text> txtCoinMission;
  Ref<Text> txtEnemyMission;
  Ref<Image> imgM1;
  Ref<Image> imgM2;
  Ref<GameObject> gMissionOnly;
  Ref<GameObject> gHaveSaleOff;
  Ref<GameObject> bgPanelmission;

  PopupMission() = default;
  PopupMission(const PopupMission& o);

  void OnEnable() override;
  void Start() override;
};

}  // namespace tavlo
