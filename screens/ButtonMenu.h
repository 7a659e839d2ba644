#pragma once
// The main menu "mainMenu": the coin balance, play (the level map), the settings panel with the two
// volume sliders, the shop, 50 coins for a rewarded video, more games, quit, and the holiday gift
// window in its season. The back key quits.
//
// Buttons (object names, for scripts): "ButtonPlay", "ButtonSetting", "ClosePanelSetting",
// "CallShowShop", "CallShowVideo", "ShowMoreGame", "ButtonQuit", "ClaimButton" (gift window),
// "OnSound", "OffSound", "OnEffect", "OffEffect" (settings panel), and the shop's buttons.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tavlo {

class GameObject;
class Slider;
class Text;

class ButtonMenu : public ComponentOf<ButtonMenu> {
 public:
  // One entry of the mission table, as ReadMission logs it.
  struct LevelMission {
    int level = 0;
    std::string nameM1;
    int quantityM1 = 0;
    std::string nameM2;
    int quantityM2 = 0;
  };

  static constexpr int kVideoCoins = 50;
  static constexpr const char* kNoVideo = "Video is not available\nPlease try again!";
  static constexpr const char* kVideoReward = "Get 50 coins";

  Ref<Text> txtCoin;
  Ref<Text> txtResult;
  Ref<GameObject> gShop;
  Ref<GameObject> gGUI;
  Ref<GameObject> gPanelSetting;
  Ref<GameObject> gDailyGift;
  Ref<Slider> slSound;  // the music volume (GameData::volumeSound)
  Ref<Slider> slMucis;  // the effects volume (GameData::volumeMusic)

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void ButtonPlay();
  void ButtonSetting();
  void ClosePanelSetting();
  void CallShowShop();
  void CallShowVideo();
  void ShowRewardedAd();
  void ShowMoreGame();
  void ButtonQuit();
  void ReadMission();

  // The video reward: 50 coins.
  void OnVideoReward();

  // Builds the screen.
  static void BuildScene();

 private:
  void RefreshCoin();
  void ShowResult(const std::string& text);
  int rewardToken_ = 0;
  int adsFailToken_ = 0;
  int coinMenuToken_ = 0;
  int closeShopToken_ = 0;
};

}  // namespace tavlo
