#pragma once
// The play screen's HUD and result panels: every text, image and panel of the screen's interface.
// It fills the mission, booster, coin and score texts, runs the revive offer with its countdown,
// tries the level-finish interstitial before a result panel opens, and shows short notices. The
// play controller, the hero's input code, the bosses and the shop write into its fields directly.
#include <optional>
#include <string>
#include <vector>

#include "core/RevivePoint.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace tavlo {

class Button;
class GameController;
class GameObject;
class Image;
class Text;

// What the revive and result panels did during the run (the runner's "result" report reads it).
struct ResultRecord {
  std::vector<std::string> opened;   // "revive", "gameOver", "complete", in the order they opened
  bool levelCompleteFilled = false;  // the level-complete panel showed its stars and scores
  int stars = 0;
  float score = 0;
  float highScore = 0;
  int coinsPaid = 0;                       // coins spent on revives
  int doubleCoins = 0;                     // coins paid again by the double-coins reward
  std::vector<std::string> revivedBy;      // "coins" or "video", one per revive
  std::optional<RevivePoint> revivePoint;  // the last point a revive restarted from
};

class UIGameController : public ComponentOf<UIGameController> {
 public:
  static inline Ref<UIGameController> instance;

  Ref<Text> txtShopCoins;  // may be absent
  Ref<Text> txtResult;     // may be absent: shop result notices
  Ref<Text> txtCoinX2;     // "Coin: N" on the level-complete panel
  Ref<Text> txtLvlDisplay;
  Ref<Text> txtTime;
  Ref<Text> txtCoin;  // may be absent
  Ref<Text> txtScore;
  Ref<Text> txtTimeDisplay;  // carries the animator with "TextTimeScale"
  Ref<Text> txtHurryUp;
  Ref<Text> txtDisPlay, txtLevelFaile;    // "Level N failed!"
  Ref<Text> txtLevelComplete;             // "Level N Complete"
  Ref<Text> txtBomb, txtPow;              // "x" + count
  Ref<Text> txtBomb1, txtPow1;            // "x" + count, second set
  Ref<Text> txtBombInGame, txtPowInGame;  // plain counts on the booster buttons
  Ref<Text> txtMission1, txtMission2;
  Ref<Image> imgM1, imgM2;
  std::vector<Sprite> imgEnemies;  // mission icons, looked up by name
  Ref<GameObject> panelRevive;
  Ref<Image> imgHealthParent;                  // boss health bar root
  Ref<Image> imgHealth;                        // filled: the boss's share of health left
  Ref<GameObject> imgLeft, imgRight, imgDown;  // pressed highlights of the run and crouch buttons
  Ref<Image> imgJump, imgShoot;                // pressed highlights of the jump and shoot buttons
  Ref<Button> btnPause;
  Ref<Text> txtTimeCountRevive;
  float timeRevive = 10;  // seconds the revive offer waits
  Ref<GameObject> panelLeaderboard;
  bool checkShowShopRevive = false;  // the shop was opened from the revive offer
  Ref<Text> txtShowRewardedFailed;
  float time = 0;  // the running revive countdown, seconds

  static inline ResultRecord record;

  static constexpr const char* kNoVideoText = "Video is not available\nPlease try again!";
  static constexpr float kNoticeHold = 1.5f;  // seconds a notice stays fully shown
  static constexpr float kNoticeFade = 0.5f;  // then fades out over this

  UIGameController() = default;
  UIGameController(const UIGameController& o);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void LateUpdate() override;
  void OnApplicationPause(bool paused) override;

  void SetTextMission();
  void ShowScore();
  void ShowMission();
  void ShowCoins();
  void ShowInfoQuestLevel();
  void ShowTextBomdAndPow();
  void ShowTextResult(const std::string& text);
  void ShowRewardedFailed();
  void PanelShopControl_evBuyCoin(int amount);
  void PanelShopControl_evBuyItem();

  // The revive offer.
  void ShowPanelRevive();
  void CountTime();
  void ClosePanelRevive();
  bool countdownRunning() const { return static_cast<bool>(countdown_); }
  // The level-finish interstitial, then the result panel when none shows.
  void TryToShowLevelFinishAds(bool completed);

  void ButtonRate();
  void ShowLeaderboard();
  void CloseLeaderboard();

  // Builds the play screen's HUD pieces and result panels that the screen does not have yet, under
  // `canvas`, and wires them to this HUD and to `gc` (buttons call the controller's operations by
  // name; each button object is named after the operation it calls).
  void BuildScreen(GameController* gc, GameObject* canvas);

  // A score as the HUD shows it: a whole number plainly, a fraction without trailing zeros.
  static std::string ScoreText(float score);

  // The runner's "result" report section.
  static Json Report();

 private:
  Coroutine CountDown();
  Coroutine FadeNotice(Ref<Text> notice);
  void ShowNotice(const Ref<Text>& notice, const std::string& text, CoroutineHandle& fade);
  CoroutineHandle countdown_;
  bool pausedByApp_ = false;  // the countdown waits while the app is away (a full-screen advert)
  CoroutineHandle resultFade_, rewardedFailedFade_;
  bool wasShown_[3] = {false, false, false};  // revive, game-over and level-complete panels
};

}  // namespace tavlo
