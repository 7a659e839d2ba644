#pragma once
// The play screen's controller: the play state, the level timer, the three ways a level starts
// (fresh, from a checkpoint, revived), pause and resume (also when the app goes to the background),
// the settings panel, the shop overlay and the in-level boosters. The hero, level objects, enemies
// and bosses read and write its fields directly through Instance.
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "hero/MapHidden.h"

namespace tavlo {

class GameObject;
class QuestLevel;
struct RevivePoint;
class Slider;
class Toggle;
class UIGameController;

class GameController : public ComponentOf<GameController> {
 public:
  enum class GAME_STATE { RUNNING = 0, GAMEOVER = 1, NORMAL = 2, WIN = 3, MOVE = 4, PREPARE = 5, PAUSE = 6 };

  static inline Ref<GameController> Instance;
  GAME_STATE gameState = GAME_STATE::RUNNING;
  Ref<GameObject> panelPause;
  Ref<GameObject> panelGameOver;
  Ref<GameObject> panelComplete;
  Ref<GameObject> panelSetting;
  Ref<Toggle> tgBomb, tgPow, tgBomb1, tgPow1;
  Ref<Slider> slSound;  // the music volume
  Ref<Slider> slMusic;  // the effects volume
  Ref<GameObject> gX2Coin;
  Ref<GameObject> gGameGUI;  // the HUD root: the timer runs only while it is active
  Ref<GameObject> panelPopupMission;
  Ref<GameObject> gShopPanel;
  Ref<GameObject> gMapCanvas;
  Ref<GameObject> gBalloon;
  Ref<Transform> gPlayer;
  Ref<GameObject> gBone;
  Ref<GameObject> gPrepareStart;  // "GET READY" banner; child 0 holds its text
  bool isMeetBoss = false;
  Ref<GameObject> gButtonPlay;
  Ref<GameObject> panelLoading;
  int curLevel = 0;
  Ref<QuestLevel> questLevel;
  float totalTime = 0;
  int realTime = 0;  // totalTime truncated toward zero
  bool isShowGameComplete = false;
  Ref<UIGameController> ui;
  bool checkhitSnail = false;
  Ref<MapHidden> map;  // the hero's pipe warp
  int totalCoinCollect = 0;
  WaitForSeconds wCount2Start{3};
  bool isShowDialog = false;
  bool isBossDie = false;
  bool isWinBossMap = false;

  // The timer falls this many units per second of game time (360 units last 180 s).
  static constexpr float kTimerRate = 2.f;
  static constexpr int kHurryUpTime = 50;

  // A panel that holds the play is up (mission, pause, settings, shop, failure, revive offer, result):
  // the controls leave the hero alone meanwhile.
  bool ModalPanelShown() const;

  GameController() = default;
  GameController(const GameController& o);  // out of line: the referenced types are complete there

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // Buttons of the play screen.
  void CallPauseEvent();
  void CallResumeGame();
  void CallShowSetting();
  void CloseSetting();
  void AddMoreCoin();
  void CallShowShop();
  void ShopView(bool isBuyCoin = false);
  void CloseShopPanel();
  void UseMush();
  void UseBomb();
  void ItemMushClick(GameObject* g);
  void ItemBombClick(GameObject* g);
  void ResetGame();

  void CheckRevival();
  Coroutine CountToStart();

  // Missions and kill statistics.
  void UpdateMission(const std::string& enemyName);
  void UpdateEnemy();
  // Every name this play screen counted towards the missions (coins, diamonds, kills), whether or not
  // the level's two missions ask for it: the run report's view of what counts.
  std::map<std::string, int> missionCounts;

  // Revive and level end (GameControllerLevelEnd.cpp).
  void ShowDialogGameOver();
  void Revival();
  void RevivalBuyCoins();
  void RevivalPlayer();
  void THIS_OnVuqBonusHandler();
  // A failed advert load; nothing in the play screen subscribes it.
  void THIS_OnVuqAdsLoadFailHandler(int type, const std::string& message);
  void CallX2Coin();
  void SetX2Coins();
  void SetNextLevel();
  void ShowDialogLevelComplete();
  void CallNextButton();
  void CallReStartGame();
  void CallShowMapMenu();

  void PanelShopControl_evBuyResult(const std::string& text);

  // The time-out was raised in this screen (it is raised once).
  bool timeOutRaised() const { return timeOutRaised_; }

 private:
  void SetHudVisibility();
  bool Showing(const Ref<GameObject>& g) const;
  void StartGrow();
  bool timeOutRaised_ = false;
  bool prepareCounting_ = false;
  bool popupShownAtShopOpen_ = false;
  // What the pause interrupted, given back on resume: the pole slide and the castle walk stay WIN.
  GAME_STATE stateAtPause_ = GAME_STATE::RUNNING;
  bool hudShownAtPause_ = true;
  int shopTokens_[3] = {0, 0, 0};
  int rewardToken_ = 0;

  // Revive and level end.
  bool BeginLeaving();  // false once a result button has already asked for another screen
  RevivePoint ClosestRevivePoint();
  void RevivalAt(const RevivePoint& p);
  bool leavingScreen_ = false;
  bool x2Paid_ = false;
};

}  // namespace tavlo
