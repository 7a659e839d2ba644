/*
 * Fills the HUD texts from GameData and steers the end of a play. ShowPanelRevive starts the
 * countdown or goes straight to ClosePanelRevive, which hands over to TryToShowLevelFinishAds for
 * an interstitial or a result panel. LateUpdate watches those panels from outside and notes their
 * openings in the static record, which Report turns into Json together with the live state. The
 * countdown and the two notice fades are coroutines whose handles are kept, so a new start can
 * stop the old run first.
 */
#include "screens/UIGameController.h"

#include <cmath>

#include "core/EnemyJSon.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "core/SoundBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hero/TavloPlayerController.h"
#include "services/AdmobAds.h"
#include "services/LogEventFireBase.h"
#include "services/VuqLeaderboard.h"

namespace tavlo {

namespace {

// A panel that is active itself but sits under a hidden parent counts as not shown.
bool Shown(const Ref<GameObject>& g) { return g && g->activeInHierarchy(); }

}  // namespace

std::string UIGameController::ScoreText(float score) {
  // The 1e9 bound keeps the cast to an integer in range; larger values, infinities and NaN take
  // the path below.
  if (score == std::trunc(score) && std::fabs(score) < 1e9f) return std::to_string(static_cast<long long>(score));
  // std::to_string writes six decimals: 12.5 gives "12.500000", and stripping zeros leaves "12.5".
  // The stripping stops at the point, so the zeros of a large whole number survive.
  std::string s = std::to_string(score);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

UIGameController::UIGameController(const UIGameController& o) = default;

void UIGameController::Awake() {
  instance = this;
  // The callback is stored outside this object, so it holds a checked reference instead of a bare
  // this.
  Ref<UIGameController> self(this);
  GameData::onShowScore = [self] {
    if (self) self->ShowScore();
  };
}

void UIGameController::Start() {
  // The countdown is filled only here. Starting or restarting the count leaves the number alone,
  // which lets it go on after an interruption.
  time = timeRevive;
  // After a revive or at a checkpoint the mission totals in GameData must survive, so the table's
  // start values are loaded only for a fresh play.
  if (!GameData::hasUseRevival && !GameData::isCheckPoint)
    SetTextMission();
  else
    ShowScore();
}

void UIGameController::OnDestroy() {
  // If another HUD has already taken over the instance, its registration and score callback must
  // stay.
  if (instance.get() == this) {
    instance = nullptr;
    GameData::onShowScore = nullptr;
  }
}

// Which result panels opened, whoever opened them (this HUD, or the advertising component after an
// interstitial).
void UIGameController::LateUpdate() {
  GameController* gc = GameController::Instance.get();
  const bool now[3] = {Shown(panelRevive), gc && Shown(gc->panelGameOver), gc && Shown(gc->panelComplete)};
  static const char* names[3] = {"revive", "gameOver", "complete"};
  for (int i = 0; i < 3; ++i) {
    // Only the change from hidden to shown is recorded: a panel open for 100 frames gives one
    // entry, and reopening it gives a second.
    if (now[i] && !wasShown_[i]) record.opened.push_back(names[i]);
    wasShown_[i] = now[i];
  }
}

// ---- counters ----

void UIGameController::SetTextMission() {
  const EnemyJSon* e = EnemyJSon::ForLevel(GameData::level);
  if (!e) return;  // a level the table leaves out keeps its texts and counters
  if (txtMission1) txtMission1->text = std::to_string(e->quantityM1);
  if (txtMission2) txtMission2->text = std::to_string(e->quantityM2);
  // Overwrites the running totals with the level's full quantities, so a call during play would
  // lose the progress held in them.
  GameData::totalM1 = e->quantityM1;
  GameData::totalM2 = e->quantityM2;
}

void UIGameController::ShowScore() {
  if (txtScore) txtScore->text = ScoreText(GameData::scores);
}

void UIGameController::ShowMission() {
  if (txtMission1) txtMission1->text = std::to_string(GameData::totalM1);
  if (txtMission2) txtMission2->text = std::to_string(GameData::totalM2);
  const EnemyJSon* e = EnemyJSon::ForLevel(GameData::level);
  // A level without a table row shows the "bee" icon for both missions.
  const std::string first = e ? e->nameM1 : "bee";
  const std::string second = e ? e->nameM2 : "bee";
  if (imgM1) imgM1->sprite = GameData::NameByIMG(first, imgEnemies);
  if (imgM2) imgM2->sprite = GameData::NameByIMG(second, imgEnemies);
}

void UIGameController::ShowCoins() {
  if (txtCoin) txtCoin->text = GameData::RECoin(GameData::GetCoin());
}

void UIGameController::ShowInfoQuestLevel() {
  // The flag picks the booster: true counts the bombs, false the powers.
  const std::string bombs = std::to_string(GameData::GetTotalItem(true));
  const std::string powers = std::to_string(GameData::GetTotalItem(false));
  if (txtBomb) txtBomb->text = "x" + bombs;
  if (txtBomb1) txtBomb1->text = "x" + bombs;
  if (txtPow) txtPow->text = "x" + powers;
  if (txtPow1) txtPow1->text = "x" + powers;
  ShowTextBomdAndPow();
}

void UIGameController::ShowTextBomdAndPow() {
  if (txtBombInGame) txtBombInGame->text = std::to_string(GameData::GetTotalItem(true));
  if (txtPowInGame) txtPowInGame->text = std::to_string(GameData::GetTotalItem(false));
}

void UIGameController::ShowNotice(const Ref<Text>& notice, const std::string& text, CoroutineHandle& fade) {
  // An older fade of the same notice would go on lowering the alpha and hide the new text too
  // early.
  if (fade) StopCoroutine(fade);
  notice->gameObject()->SetActive(true);
  notice->text = text;
  notice->color.a = 1;  // red, green and blue stay as the screen set them
  fade = StartCoroutine(FadeNotice(notice));
}

// A notice stays a moment, then fades out and hides; in real time, so it also goes over a paused
// screen (the shop stops the game's clock).
Coroutine UIGameController::FadeNotice(Ref<Text> notice) {
  co_await WaitForSecondsRealtime(kNoticeHold);
  // t runs from 0 to 1 over kNoticeFade: a frame of 0.02 s adds 0.04, so the fade takes about 25
  // frames.
  for (float t = 0; t < 1; t += Time::unscaledDeltaTime / kNoticeFade) {
    // The text may be destroyed between frames, so the reference is tested after every wait.
    if (!notice) co_return;
    notice->color.a = 1 - t;
    co_await NextFrame{};
  }
  if (notice) notice->gameObject()->SetActive(false);
}

void UIGameController::ShowTextResult(const std::string& text) {
  if (txtResult) ShowNotice(txtResult, text, resultFade_);
}

void UIGameController::ShowRewardedFailed() {
  if (txtShowRewardedFailed)
    ShowNotice(txtShowRewardedFailed, kNoVideoText, rewardedFailedFade_);
  else
    Log::Error("HUD: no txtShowRewardedFailed for the no-video notice");
}

// The amount is ignored and the balance read again, which is why PanelShopControl_evBuyItem can
// pass 0.
void UIGameController::PanelShopControl_evBuyCoin(int) {
  if (txtShopCoins) txtShopCoins->text = GameData::RECoin(GameData::GetCoin());
  ShowCoins();
}

void UIGameController::PanelShopControl_evBuyItem() {
  ShowInfoQuestLevel();
  PanelShopControl_evBuyCoin(0);
}

// ---- the revive offer ----

void UIGameController::ShowPanelRevive() {
  GameController* gc = GameController::Instance.get();
  // With the revive used, no controller or no time left, there is no offer and the play goes
  // straight on to its result.
  if (GameData::hasUseRevival || !gc || gc->realTime <= 0) {
    ClosePanelRevive();
    return;
  }
  CountTime();
  if (panelRevive) panelRevive->SetActive(true);
}

// There is only ever one countdown: a new start (the shop closing) replaces one that may still be
// frozen inside its wait under the shop's time scale 0, and goes on from the same number.
void UIGameController::CountTime() {
  if (countdown_) StopCoroutine(countdown_);
  countdown_ = {};
  // Clears the pause mark, so a later return to the app does not restart the count once more.
  pausedByApp_ = false;
  countdown_ = StartCoroutine(CountDown());
}

Coroutine UIGameController::CountDown() {
  GameController* gc = GameController::Instance.get();
  // An open shop ends the loop with the number kept, and CountTime later resumes from it. From 10
  // the text shows 9, 8 and so on to 0, when the offer closes.
  while (time > 0 && !(gc && Shown(gc->gShopPanel))) {
    co_await WaitForSeconds(1);
    time -= 1;
    if (txtTimeCountRevive) txtTimeCountRevive->text = std::to_string(static_cast<int>(time));
    if (time <= 0) {
      // Dropped before the call, because ClosePanelRevive would otherwise stop the very coroutine
      // it is running in.
      countdown_ = {};
      ClosePanelRevive();
      co_return;
    }
    // The controller may have gone during the wait, so the pointer is fetched anew before the next
    // shop check.
    gc = GameController::Instance.get();
  }
  countdown_ = {};
}

void UIGameController::ClosePanelRevive() {
  // The count stops with its panel, so it cannot close the panel a second time later.
  if (countdown_) StopCoroutine(countdown_);
  countdown_ = {};
  pausedByApp_ = false;
  if (panelRevive) panelRevive->SetActive(false);
  // False selects the game-over panel.
  TryToShowLevelFinishAds(false);
}

// A full-screen advert (or the app going to the background) stops the game's clock on a phone; the
// countdown waits for it here too.
void UIGameController::OnApplicationPause(bool paused) {
  if (paused) {
    // A count that the shop has already ended is not marked, so returning to the app does not
    // start it.
    if (countdown_ && Shown(panelRevive)) {
      StopCoroutine(countdown_);
      countdown_ = {};
      pausedByApp_ = true;
    }
  } else if (pausedByApp_) {
    pausedByApp_ = false;
    // The interrupted second is waited again in full, as time drops only after a whole wait.
    if (Shown(panelRevive)) CountTime();
  }
}

void UIGameController::TryToShowLevelFinishAds(bool completed) {
  AdmobAds* ads = AdmobAds::instance_.get();
  if (ads && ads->ShowIntertitial()) return;  // the advertising component opens the panel 0.5 s later
  GameController* gc = GameController::Instance.get();
  if (!gc) return;
  GameObject* panel = completed ? gc->panelComplete.get() : gc->panelGameOver.get();
  if (panel)
    panel->SetActive(true);
  else
    Log::Error(completed ? "HUD: the play screen has no panelComplete" : "HUD: the play screen has no panelGameOver");
}

// ---- buttons ----

void UIGameController::ButtonRate() {
  LogEventFireBase::LogEventButton(SceneManager::GetActiveSceneName(), "Button_Rate");
  if (auto* s = SoundBase::Instance.get()) s->PlaySound(s->acButtonClick);
  // The store pages exist only on the phones; the desktop build has nowhere to send the player.
}

void UIGameController::ShowLeaderboard() {
  if (VuqLeaderboard* board = VuqLeaderboard::Instance.get())
    board->GetLeaderboardClick();
  else
    Log::Error("HUD: no leaderboard panel in the screen");
  if (panelLeaderboard) panelLeaderboard->SetActive(true);
  LogEventFireBase::LogEventButton(SceneManager::GetActiveSceneName(), "show_leaderBoard");
}

void UIGameController::CloseLeaderboard() {
  if (panelLeaderboard) panelLeaderboard->SetActive(false);
}

// ---- report ----

Json UIGameController::Report() {
  Json r;
  GameController* gc = GameController::Instance.get();
  UIGameController* ui = instance.get();
  Json panel = nullptr;
  // When several panels are shown at once, the revive offer is reported before level complete, and
  // that before game over.
  if (ui && Shown(ui->panelRevive))
    panel = "revive";
  else if (gc && Shown(gc->panelComplete))
    panel = "complete";
  else if (gc && Shown(gc->panelGameOver))
    panel = "gameOver";
  r["panel"] = panel;
  r["opened"] = record.opened;
  if (record.levelCompleteFilled) {
    r["stars"] = record.stars;
    r["score"] = record.score;
    r["highScore"] = record.highScore;
  } else {
    // Null tells a panel that was never filled from a real result of 0.
    r["stars"] = nullptr;
    r["score"] = nullptr;
    r["highScore"] = nullptr;
  }
  r["coinsPaid"] = record.coinsPaid;
  r["doubleCoins"] = record.doubleCoins;
  r["reviveUsed"] = GameData::hasUseRevival;
  r["revivedBy"] = record.revivedBy;
  if (record.revivePoint) {
    const RevivePoint& p = *record.revivePoint;
    r["revivePoint"] = Json{{"X", p.X}, {"Y", p.Y}, {"groundX", p.groundX}, {"isHidden", p.isHidden}};
  } else {
    r["revivePoint"] = nullptr;
  }
  r["reviveCountdown"] = ui && Shown(ui->panelRevive) ? Json(static_cast<int>(ui->time)) : Json(nullptr);
  return r;
}

// Buttons reach these methods by name: BuildScreen wires "ClosePanelRevive" and "CloseLeaderboard"
// to this object, so renaming one means changing both places.
TAVLO_OPERATION(UIGameController, ClosePanelRevive);
TAVLO_OPERATION(UIGameController, ButtonRate);
TAVLO_OPERATION(UIGameController, ShowLeaderboard);
TAVLO_OPERATION(UIGameController, CloseLeaderboard);

namespace {
RunnerReportRegistrar resultReport("result", UIGameController::Report);
struct ClearRecordOnReset {
  ClearRecordOnReset() {
    // The record is static and outlives each HUD, so it is emptied in the engine's Reset phase.
    Engine::Get().AddSystem(FramePhase::Reset, "result record", [] { UIGameController::record = {}; });
  }
} clearRecordOnReset;
}  // namespace

}  // namespace tavlo
