// How a play of a level ends: the failure dialog, the one revive per level (rewarded video or 500
// coins), the level won, the level-complete sequence, double coins, and the result buttons (next
// level, replay, back to the map).
#include <cmath>

#include "core/BGSounds.h"
#include "core/EnemyJSon.h"
#include "core/GameController.h"
#include "core/GameControllerHero.h"
#include "core/GameData.h"
#include "core/GameUtils.h"
#include "core/LevelMap.h"
#include "core/LoadAssetBundle.h"
#include "core/SoundBase.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hero/PlayerDie.h"
#include "hero/TavloPlayerController.h"
#include "hero/TestControllEditor.h"
#include "screens/UIGameController.h"
#include "services/AdmobAds.h"
#include "services/LogEventFireBase.h"

namespace tavlo {

namespace {

// The price is checked against the balance and then taken from it in RevivalBuyCoins; exactly 500
// coins is enough.
constexpr int kRevivePrice = 500;
// The same number as the starting value of GameData::maxLevel, which caps the stored unlock level,
// so the two have to change together.
constexpr int kLastLevel = 70;
constexpr int kBossMap = 7;
constexpr int kHeroLayer = 8;
constexpr int kEnemyLayer = 12;

bool Shown(const Ref<GameObject>& g) { return g && g->activeInHierarchy(); }

void Hide(const Ref<GameObject>& g) {
  if (g) g->SetActive(false);
}

void SetText(const Ref<Text>& t, const std::string& text) {
  if (t) t->text = text;
}

void MuteMusic() {
  if (auto* m = BGSounds::Instance.get(); m && m->audioSource) m->audioSource->SetVolume(0);
}

using gamecontroller::Hero;
using gamecontroller::StopHero;

// A hero who walks on his own counts as having completed the level: CallReStartGame and
// CallShowMapMenu both decide by this.
bool HeroAutoMoving() { return Hero() && Hero()->isAutoMove; }
bool HeroDead() { return Hero() && Hero()->playerState == TavloPlayerController::PlayerState::DIE; }

AdmobAds* Ads() { return AdmobAds::instance_.get(); }

}  // namespace

// Every result button leaves the screen; once one has asked for another screen, later taps while
// the load runs do nothing.
bool GameController::BeginLeaving() {
  // The first caller sets the latch and gets true; later ones get false and return. Ask before
  // taking coins or writing to the record, so that a second tap cannot charge or record twice.
  if (leavingScreen_) {
    Log::Info("result: the screen is already being left; the tap is ignored");
    return false;
  }
  leavingScreen_ = true;
  return true;
}

// ---- the failure dialog ----

void GameController::ShowDialogGameOver() {
  isShowGameComplete = true;
  if (auto* s = SoundBase::Instance.get()) s->PlaySound(s->gameover);
  StopHero();
  // From here HeroDead() is true, which sends a later video reward to the revive and makes a
  // replay drop the powers.
  if (TavloPlayerController* h = Hero()) h->playerState = TavloPlayerController::PlayerState::DIE;
  GameData::playerCanShoot = false;
  GameData::playerHasMush = false;
  GameData::playerHasSheild = false;
  Hide(gGameGUI);
  if (ui) {
    const std::string failed = "Level " + std::to_string(curLevel) + " failed!";
    SetText(ui->txtDisPlay, failed);
    SetText(ui->txtLevelFaile, failed);
  }
  LogEventFireBase::EventUseItem("lose");
  // These tallies stop at the end of the int range instead of overflowing.
  GameData::totalTimesDie = AddSaturated(GameData::totalTimesDie, 1);
  GameData::lose_count = AddSaturated(GameData::lose_count, 1);
  GameData::countToShowAds = AddSaturated(GameData::countToShowAds, 1);
}

// ---- the revive ----

void GameController::Revival() {
  // Nothing is granted here. The revive runs in RevivalPlayer and is marked as used in RevivalAt,
  // so asking for a video does not use it up.
  if (GameData::hasUseRevival || leavingScreen_) return;
  AdmobAds* ads = Ads();
  if (ads && ads->IsRewardedLoaded())
    ads->ShowReward();
  else if (ui)
    ui->ShowRewardedFailed();
}

void GameController::RevivalBuyCoins() {
  if (leavingScreen_) return;
  // A balance of 499 opens the shop, as does a revive already used; 500 goes on and leaves 0. The
  // shop flag is set before ShopView runs.
  if (GameData::hasUseRevival || GameData::GetCoin() < kRevivePrice) {
    if (ui) ui->checkShowShopRevive = true;
    ShopView();
    return;
  }
  // The place comes first: the coins go only on a revive that happens.
  const RevivePoint p = ClosestRevivePoint();
  // The latch comes before the payment, so a tap that loses the race costs nothing.
  if (!BeginLeaving()) return;
  // SetCoin takes a change, not a balance: 620 coins become 120. It would stop at 0 for a smaller
  // balance, so the check above is what makes sure the full price is paid.
  GameData::SetCoin(-kRevivePrice);
  UIGameController::record.coinsPaid = AddSaturated(UIGameController::record.coinsPaid, kRevivePrice);
  UIGameController::record.revivedBy.push_back("coins");
  RevivalAt(p);
}

void GameController::THIS_OnVuqBonusHandler() {
  // One reward event serves two offers, told apart by the state of the screen: a dead hero or a
  // visible revive panel means the revive, anything else means double coins.
  if (HeroDead() || (ui && Shown(ui->panelRevive))) {
    RevivalPlayer();
  } else {
    SetX2Coins();
  }
}

void GameController::THIS_OnVuqAdsLoadFailHandler(int type, const std::string& /*message*/) {
  constexpr int kRewardedVideo = 2;
  if (type == kRewardedVideo) LogEventFireBase::LogEventRewardAds(false, "X2 Coins");
}

void GameController::RevivalPlayer() {
  // A second reward that arrives while the scene loads ends here and adds no second entry to the
  // record.
  if (!BeginLeaving()) return;
  UIGameController::record.revivedBy.push_back("video");
  RevivalAt(ClosestRevivePoint());
}

// The nearest revive point behind the hero; the level's start when the level has none.
RevivePoint GameController::ClosestRevivePoint() {
  // Without a player object the search starts from the zero vector.
  const Vector3 at = gPlayer ? gPlayer->position() : Vector3{};
  if (std::optional<RevivePoint> p = GameData::GetClosestPos(at)) return *p;
  // Preset to the hero's own position, which is the fallback when there is no bundle or no start
  // marker.
  Vector3 start = at;
  LoadAssetBundle* bundle = GameObject::FindObjectOfType<LoadAssetBundle>();
  if (bundle && LevelMap::StartPosition(bundle->placedLevel().get(), start)) {
    Log::Error("revive: the level has no revive points; the hero restarts at the level's start");
  } else {
    Log::Error("revive: the level has no revive points and no start marker; the hero restarts where he is");
  }
  return {start.x, start.x, start.y, false};
}

// Both ways to revive end here, after their caller has passed BeginLeaving. The place and the used
// mark go into static fields, so they outlive the scene that is replaced; everything must be
// stored before the load is requested.
void GameController::RevivalAt(const RevivePoint& p) {
  GameData::hasUseRevival = true;
  GameData::vPlayerDie = {p.X, p.Y, 0};
  Log::Info(Log::Cat("revive X ", p.X, " revivePoint.Y", p.Y));
  GameData::inSecretMap = p.isHidden;
  UIGameController::record.revivePoint = p;
  LogEventFireBase::LogEventRewardAds(true, "Revive");
  SceneManager::LoadScene("MainPlay");
}

// ---- double coins ----

void GameController::CallX2Coin() {
  AdmobAds* ads = Ads();
  if (ads && ads->IsRewardedLoaded())
    ads->ShowReward();
  else if (ui)
    ui->ShowRewardedFailed();
}

void GameController::SetX2Coins() {
  // The level's coins are paid again once, whatever further rewards arrive.
  if (x2Paid_) {
    Log::Info("double coins: already paid in this level");
    return;
  }
  // Set before any coins move, so the payment below runs once for this controller.
  x2Paid_ = true;
  totalCoinCollect = GameData::totalCoinx2;
  // With 35 coins picked up in the level, the balance grows by another 35, the label shows 70 and
  // the reward tally grows by 35.
  GameData::SetCoin(GameData::totalCoinx2);
  UIGameController::record.doubleCoins = AddSaturated(UIGameController::record.doubleCoins, GameData::totalCoinx2);
  Hide(gX2Coin);
  if (ui && ui->txtCoin) SetText(ui->txtCoinX2, "Coin: " + std::to_string(2 * totalCoinCollect));
  LogEventFireBase::LogEventRewardAds(true, "X2 Coins");
  // Coins from rewards are also tallied apart, so that SetNextLevel can subtract them and report
  // what was earned in play: a balance of 400 with a tally of 35 reports 365.
  GameData::SetCoinAddReward(totalCoinCollect);
  LogEventFireBase::LogEarnVirtualCurrency(GameData::GetCoinAddReward(), "rewards");
  Time::timeScale = 1;
}

// ---- the level won ----

void GameController::SetNextLevel() {
  GameData::levelComplete = curLevel;
  // Winning the highest unlocked level opens the next one and logs the win. Winning an earlier
  // level changes no stored progress; it points GameData::level at the highest unlocked level
  // instead.
  if (curLevel == GameData::GetLevelUnlock()) {
    GameData::SetLevelUnlock(1);
    // A mission counter at 0 counts as fulfilled. Both at 0 give 3 stars, only the first 2, only
    // the second 1, neither 0; totalM1 = 0 with totalM2 = 4 gives 2.
    const bool first = GameData::totalM1 == 0, second = GameData::totalM2 == 0;
    const int stars = first && second ? 3 : (first ? 2 : (second ? 1 : 0));
    LogEventFireBase::EventUseItem("win");
    LogEventFireBase::LogEventLevelUp();
    LogEventFireBase::LogEarnVirtualCurrency(GameData::GetCoin() - GameData::GetCoinAddReward(), "in_game");
    // With 360 in GameData::totalTime and 287.4 in the controller's own totalTime, the difference
    // of 72.6 is logged as 72.
    const int duration = static_cast<int>(std::trunc(GameData::totalTime - totalTime));
    LogEventFireBase::LogLevelEnd(true, duration, stars, 0, GameData::typeMap == kBossMap ? "false" : "");
  } else {
    GameData::level = GameData::GetLevelUnlock();
    gameState = GAME_STATE::NORMAL;
  }
}

void GameController::ShowDialogLevelComplete() {
  if (ui && ui->btnPause) ui->btnPause->gameObject()->SetActive(false);
  isShowGameComplete = true;
  if (ui && ui->txtCoin) SetText(ui->txtCoinX2, "Coin: " + std::to_string(GameData::totalCoinx2));
  if (auto* m = BGSounds::Instance.get()) m->PlayMusic(m->levelclear);
  // Snapshot of the powers held at the finish. CallReStartGame and CallShowMapMenu copy it back
  // into the live flags, so it has to be taken before either button can be used.
  GameData::curHaveMush = GameData::playerHasMush;
  GameData::curHaveShots = GameData::playerCanShoot;
  StopHero();
  Hide(gGameGUI);
  // Lets CallShowMapMenu treat a beaten boss level as completed even when the hero is not
  // auto-moving.
  if (GameData::typeMap == kBossMap) isWinBossMap = true;
  if (TavloPlayerController* hero = Hero())
    if (Transform* body = hero->transform().GetChild(1)) GameData::FadeTo(0, 2, body->gameObject());
  if (ui) SetText(ui->txtLevelComplete, "Level " + std::to_string(curLevel) + " Complete");
  if (ui) ui->TryToShowLevelFinishAds(true);
  if (curLevel == kLastLevel) Hide(gButtonPlay);
}

// ---- result buttons ----

void GameController::CallNextButton() {
  // There is no level after the last one; this check stands before the latch, so the other buttons
  // still work.
  if (curLevel >= kLastLevel) return;
  if (!BeginLeaving()) return;
  GameData::canShowPopupMission = true;
  GameData::hasUseRevival = false;
  GameData::totalM1 = 0;
  GameData::totalM2 = 0;
  MuteMusic();
  Hide(panelPause);
  GameData::isCheckPoint = false;
  GameData::scores = 0;
  GameData::totalCoinx2 = 0;
  // After a first win of level 12 the unlock level is already 13, so level becomes 13 and its
  // mission counters are loaded. CheckMap and the scene load come afterwards because they depend
  // on the level chosen here.
  if (curLevel < GameData::GetLevelUnlock()) {
    GameData::level = curLevel + 1;
    EnemyJSon::SetCountersForLevel(GameData::level);
  }
  GameUtils::CheckMap(GameData::level);
  SceneManager::LoadSceneAsync(SceneManager::GetActiveSceneName());
}

void GameController::CallReStartGame() {
  // The latch is tested here but set further down, because a level number above the last one
  // returns without leaving the screen.
  if (leavingScreen_) {
    BeginLeaving();  // logs the ignored tap
    return;
  }
  GameData::buyShowHidden = false;
  GameData::totalCoinx2 = 0;
  GameData::isReplayClick = true;
  // Looked up before the list of revive points is emptied. The secret area stays on only if the
  // nearest point lies in it; with no point it is off.
  const std::optional<RevivePoint> p = GameData::GetClosestPos(gPlayer ? gPlayer->position() : Vector3{});
  GameData::lstRevival.clear();
  GameData::inSecretMap = p && p->isHidden;
  if (curLevel > kLastLevel) return;
  MuteMusic();
  leavingScreen_ = true;

  // A restart from the pause menu drops everything gained in the level: checkpoint, powers, score
  // and secret area.
  if (gameState == GAME_STATE::PAUSE) {
    GameData::hasDetectDropMush = false;
    GameData::hasDetectDragon = false;
    if (gGameGUI) gGameGUI->SetActive(true);
    Hide(panelPause);
    Time::timeScale = 0;
    EnemyJSon::SetCountersForLevel(GameData::level);
    GameData::isCheckPoint = false;
    GameData::playerHasMush = false;
    GameData::playerHasSheild = false;
    GameData::playerCanShoot = false;
    GameData::inSecretMap = false;
    GameData::scores = 0;
    SceneManager::LoadScene("MainPlay");
  } else {
    TavloPlayerController* hero = Hero();
    const bool completed = HeroAutoMoving();
    // False means the collision is not ignored, so hero and enemies touch again in the next play.
    Physics2D::IgnoreLayerCollision(kHeroLayer, kEnemyLayer, false);
    if (hero && hero->anim) hero->anim->SetBool("hasSwim", false);
    // Without a checkpoint the replay begins outside the secret area, whatever the nearest revive
    // point said.
    if (!GameData::isCheckPoint) GameData::inSecretMap = false;
    GameData::shootFireHasRespawn = false;
    if (panelLoading) panelLoading->SetActive(true);
    // A dead hero loses the snapshot as well as the live flags. Clearing only the live ones would
    // not last, since the branch for an unfinished level copies the snapshot back below.
    if (HeroDead()) {
      GameData::curHaveMush = false;
      GameData::curHaveShots = false;
      GameData::playerHasMush = false;
      GameData::playerCanShoot = false;
      EnemyJSon::SetCountersForLevel(curLevel);
      GameData::scores = 0;
    } else {
      GameData::playerHasMush = GameData::curHaveMush;
      GameData::playerCanShoot = GameData::curHaveShots;
      if (completed) {
        EnemyJSon::SetCountersForLevel(curLevel);
        GameData::scores = 0;
      }
    }
    // A completed level played again starts with the powers he had at the finish.
    GameData::replayKeepsPowers = !HeroDead() && (completed || isBossDie);
    StopHero();
    if (completed) {
      GameData::isCheckPoint = false;
      GameData::scores = 0;
      GameData::level = curLevel;
    } else {
      GameData::playerHasMush = GameData::curHaveMush;
      GameData::playerCanShoot = GameData::curHaveShots;
      // A dead boss counts like a completed level: fresh mission counters, no checkpoint, score 0.
      if (isBossDie) {
        EnemyJSon::SetCountersForLevel(curLevel);
        GameData::isCheckPoint = false;
        GameData::scores = 0;
      } else if (!GameData::isCheckPoint) {
        GameData::scores = 0;
      }
      GameData::level = curLevel;
      // Runs after the resets above, so for a hero who died past a checkpoint it replaces the
      // zeroed score with the one last shown, along with the saved mission counts.
      if (GameData::isCheckPoint) {
        GameData::totalM2 = GameData::curM2;
        GameData::totalM1 = GameData::curM1;
        GameData::scores = GameData::curScore;
      }
    }
    SceneManager::LoadSceneAsync(SceneManager::GetActiveSceneName());
  }
  // The load happens at the end of the frame, so the next screen starts as a fresh play.
  GameData::hasUseRevival = false;
}

void GameController::CallShowMapMenu() {
  if (!BeginLeaving()) return;
  GameData::ResetCacheData();
  StopHero();
  MuteMusic();
  // A completed level is passed on as the current one; otherwise the map gets the level held in
  // GameData::level.
  GameData::curLevel = (HeroAutoMoving() || isWinBossMap) ? curLevel : GameData::level;
  GameData::playerHasMush = GameData::curHaveMush;
  GameData::playerCanShoot = GameData::curHaveShots;
  SceneManager::LoadSceneAsync("mapMenu");
  TavloPlayerController* hero = Hero();
  // Leaving with a living hero is logged as a skipped level. A missing hero or death component
  // also counts as not dead.
  const bool dead = hero && hero->playerDie && hero->playerDie->die;
  if (!dead) LogEventFireBase::LogEventLevelSkip(static_cast<int>(std::trunc(GameData::totalTime - totalTime)));
}

}  // namespace tavlo
