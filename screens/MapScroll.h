#pragma once
// The level map "mapMenu": it clears what the last play left behind, reads the mission table, pages
// through the map's pictures, starts a chosen level (with the power-up carry-over rule) through the
// loading screen, pays 50 coins for a rewarded video, opens the leaderboard, the shop and more
// games, and goes back to the main menu (the back button through the loading screen, the back key
// at once).
//
// Buttons (object names, for scripts): the level buttons "1".."70" (on the page that shows them),
// "ButtonBack", "ButtonForward" (pages), "CallBackToMenu", "CallShowShop", "CallShowVideo",
// "ShowLeaderboard", "CloseLeaderboard", "CallShowMoreGame", and the shop's buttons.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace tavlo {

class GameObject;
class Text;

class MapScroll : public ComponentOf<MapScroll> {
 public:
  static constexpr int kVideoCoins = 50;
  static constexpr const char* kNoVideo = "Video is not available\nPlease try again!";
  static constexpr const char* kVideoReward = "Get 50 coins";
  static constexpr int kLevelsPerPage = 14;

  Ref<GameObject> gButtonBack, gButtonForward;
  std::vector<Ref<GameObject>> gMapScroll;  // the pages
  Ref<GameObject> gShopCanvas, gMapCanvas;
  Ref<Text> txtLoading;
  Ref<Text> txtResult;
  Ref<GameObject> gButtonBottom, gMapPannel;
  std::vector<Sprite> txt_;  // one background per page
  Ref<GameObject> gQuad;     // the background picture
  Ref<GameObject> gCamera;   // carries the map music
  Ref<GameObject> panelLeaderboard;
  Color _c, _cF;
  Ref<Text> txtShowRewardedFailed;
  // The notice of a level that could not be loaded, shown when the play screen came back for it.
  Ref<GameObject> panelLevelNotice;
  Ref<Text> txtLevelNotice;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void CallLoadMap(int mapLevel);
  void ButtonBack();
  void ButtonForward();
  void CallShowVideo();
  void ShowLeaderboard();
  void CloseLeaderboard();
  void CallShowMoreGame();
  void CallShowShop();
  void CallShowAchivement();
  void CallBackToMenu();
  void CloseLevelNotice();

  // The video reward: 50 coins, no analytics.
  void OnVideoReward();
  // The mission table, read afresh into GameData.
  static void ReadMissionTable();
  // The carry-over rule of a level start: copies the saved powers back or clears all four flags.
  static void CarryOverPowers(int mapLevel);

  static void BuildScene();

 private:
  void ShowPage();
  int rewardToken_ = 0;
  int adsFailToken_ = 0;
};

}  // namespace tavlo
