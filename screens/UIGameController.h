#pragma once
// The play screen's HUD. So far only the texts and operations the play controller and the missions
// use; the panels, notices and the revive offer come with the HUD itself.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace tavlo {

class Image;
class Text;

class UIGameController : public ComponentOf<UIGameController> {
 public:
  static inline Ref<UIGameController> instance;

  Ref<Text> txtShopCoins;
  Ref<Text> txtLvlDisplay;
  Ref<Text> txtTime;
  Ref<Text> txtCoin;
  Ref<Text> txtTimeDisplay;  // carries the animator with "TextTimeScale"
  Ref<Text> txtHurryUp;
  Ref<Text> txtBombInGame;
  Ref<Text> txtPowInGame;
  Ref<Text> txtMission1;
  Ref<Text> txtMission2;
  std::vector<Sprite> imgEnemies;
  bool checkShowShopRevive = false;

  UIGameController() = default;
  UIGameController(const UIGameController& o);

  void Awake() override;

  void ShowMission();
  void ShowCoins();
  void ShowInfoQuestLevel();
  void ShowTextBomdAndPow();
  void ShowTextResult(const std::string& text);
  void ShowPanelRevive();
  void CountTime();
  void PanelShopControl_evBuyCoin(int amount);
  void PanelShopControl_evBuyItem();
};

}  // namespace tavlo
