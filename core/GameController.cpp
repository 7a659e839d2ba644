/*
 * Runs one play of a level as a state machine stepped by Update, with GameData carrying what must
 * outlast the screen. Awake finds the companion components, OnEnable subscribes to shop and advert
 * events, and Start picks a fresh, checkpoint or revived beginning. Update then counts the timer
 * down, turns GAMEOVER into the failure dialog and sets the HUD, whose visibility decides in turn
 * whether the timer runs. Pause, resume and the shop change Time::timeScale together with their
 * panels, so the two must be kept matched.
 */
#include "core/GameController.h"

#include <cmath>
#include <exception>

#include "core/BGSounds.h"
#include "core/EnemyJSon.h"
#include "core/GameControllerHero.h"
#include "core/GameData.h"
#include "core/Helper.h"
#include "core/QuestLevel.h"
#include "core/SoundBase.h"
#include "enemies/EnemyHole.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "hero/BackGroundManager.h"
#include "hero/FunctionItem.h"
#include "hero/TavloPlayerController.h"
#include "hero/TestControllEditor.h"
#include "screens/PanelShopControl.h"
#include "screens/UIGameController.h"
#include "services/AdmobAds.h"
#include "services/LogEventFireBase.h"

namespace tavlo {

namespace {
using PlayerState = TavloPlayerController::PlayerState;

using gamecontroller::Hero;
using gamecontroller::StopHero;

// False when there is no hero, so callers need no check of their own.
bool HeroIn(PlayerState state) { return Hero() && Hero()->playerState == state; }
void ShrinkHero() {
  if (TavloPlayerController* h = Hero(); h && h->item) h->item->SetPlayerNormal();
}
Rigidbody2D* HeroBody() {
  TavloPlayerController* h = Hero();
  // Prefers the body the hero already holds and looks the component up only when that reference is
  // empty.
  if (!h) return nullptr;
  if (h->rig2d) return h->rig2d.get();
  return h->gameObject() ? h->gameObject()->GetComponent<Rigidbody2D>() : nullptr;
}
// The hero's body sprite (child 1) draws in front with sorting order 0; none without one.
SpriteRenderer* HeroBodySprite() {
  TavloPlayerController* h = Hero();
  if (!h || !h->gameObject()) return nullptr;
  Transform* body = h->transform().GetChild(1);
  return body ? body->gameObject()->GetComponent<SpriteRenderer>() : nullptr;
}

void PlayLevelMusic() {
  if (auto* m = BGSounds::Instance.get()) m->PlayMusic(m->world1_music);
}
void StopMusic() {
  if (auto* m = BGSounds::Instance.get()) m->Stop();
}
void PlayButtonClick() {
  if (auto* s = SoundBase::Instance.get()) s->PlaySound(s->acButtonClick);
}
// Resume: each player's source plays again when its switch is on (0) and pauses when it is off (1).
void ResumeSoundSources() {
  float music = SoundBase::GetSound();
  if (auto* m = BGSounds::Instance.get(); m && m->audioSource) {
    if (music == 0)
      m->audioSource->Play();
    else if (music == 1)
      m->audioSource->Pause();
  }
  float effect = SoundBase::GetEffect();
  if (auto* s = SoundBase::Instance.get(); s && s->audioSource) {
    if (effect == 0)
      s->audioSource->Play();
    else if (effect == 1)
      s->audioSource->Pause();
  }
}
constexpr int kHeroLayer = 8;
constexpr int kBalloonLiftLayer = 19;
constexpr int kEnemyLayer = 12;
constexpr int kOldBossLayer = 11;
}  // namespace

GameController::GameController(const GameController& o) = default;

// Asks for activeInHierarchy, so a panel that is switched on under a hidden parent counts as not
// showing.
bool GameController::Showing(const Ref<GameObject>& g) const { return g && g->activeInHierarchy(); }

bool GameController::ModalPanelShown() const {
  return Showing(panelPopupMission) || Showing(panelPause) || Showing(panelSetting) || Showing(gShopPanel) ||
         Showing(panelGameOver) || Showing(panelComplete) || (ui && Showing(ui->panelRevive));
}

void GameController::Awake() {
  // The latest screen to wake takes over Instance. The two lookups must come before OnEnable and
  // Start, which both use ui.
  Instance = this;
  questLevel = GetComponent<QuestLevel>();
  ui = GetComponent<UIGameController>();
}

void GameController::OnEnable() {
  if (ui && ui->txtShopCoins) ui->txtShopCoins->text = GameData::RECoin(GameData::GetCoin());
  // The handlers capture a Ref instead of a raw pointer and test it when called, so an event that
  // arrives after the target is gone does nothing.
  Ref<UIGameController> hud = ui;
  shopTokens_[0] = PanelShopControl::evBuyItem.Add(
      [hud] {
        if (hud) hud->PanelShopControl_evBuyItem();
      },
      this);
  shopTokens_[1] = PanelShopControl::evBuyCoin.Add(
      [hud](int amount) {
        if (hud) hud->PanelShopControl_evBuyCoin(amount);
      },
      this);
  Ref<GameController> self(this);
  shopTokens_[2] = PanelShopControl::evBuyResult.Add(
      [self](std::string text) {
        if (self) self->PanelShopControl_evBuyResult(text);
      },
      this);
  rewardToken_ = AdmobAds::OnRewardHandler.Add(
      [self] {
        if (self) self->THIS_OnVuqBonusHandler();
      },
      this);
}

void GameController::OnDisable() {
  // The tokens saved by OnEnable are the only handles to these subscriptions; leaving one in place
  // would double the handler at the next enable.
  PanelShopControl::evBuyItem.Remove(shopTokens_[0]);
  PanelShopControl::evBuyCoin.Remove(shopTokens_[1]);
  PanelShopControl::evBuyResult.Remove(shopTokens_[2]);
  if (rewardToken_) AdmobAds::OnRewardHandler.Remove(rewardToken_);
  // Zero marks "not subscribed", so a second disable doesn't remove the same token again.
  rewardToken_ = 0;
  StopMusic();
}

void GameController::PanelShopControl_evBuyResult(const std::string& text) {
  if (!text.empty() && ui) ui->ShowTextResult(text);
}

void GameController::OnApplicationQuit() {
  GameData::buyShowHidden = false;
  GameData::lose_count = 0;
}

// The grow routine, started on the hero's size companion.
void GameController::StartGrow() {
  if (TavloPlayerController* h = Hero(); h && h->item) h->item->StartCoroutine(h->item->DoEatMush());
}

// ---- start-up ----

void GameController::Start() {
  isShowGameComplete = false;
  // The pursuers' latches belong to one play of the level: only a revive carries them on.
  if (!GameData::hasUseRevival) GameData::hasDetectDragon = GameData::hasDetectDropMush = false;
  // A revived hero goes on with the time left at his death; the other starts get the full level
  // time.
  if (GameData::hasUseRevival) {
    totalTime = GameData::timeCurrentAfterRevive;
    GameData::canShowPopupMission = false;
  } else {
    totalTime = GameData::totalTime;
  }
  if (auto* ads = AdmobAds::instance_.get()) ads->HideBanner();
  realTime = static_cast<int>(totalTime);
  GameData::isPauseGame = false;

  // PAUSE is the state of a fresh start, which waits behind the mission popup. The revived and
  // checkpoint branches below replace it with RUNNING.
  gameState = GAME_STATE::PAUSE;
  if (ui) ui->ShowMission();
  if (panelLoading) panelLoading->SetActive(false);
  if (ui) {
    ui->ShowCoins();
    ui->ShowInfoQuestLevel();
  }
  // False turns contacts back on. The layer setting is global and not tied to an object, so it has
  // to be restored here.
  Physics2D::IgnoreLayerCollision(kHeroLayer, kBalloonLiftLayer, false);
  // A revive or a replay may reload the screen inside a boss's hit window or a blink, which had
  // switched the hero's contacts with the enemies and the older boss off for every object.
  Physics2D::IgnoreLayerCollision(kHeroLayer, kEnemyLayer, false);
  Physics2D::IgnoreLayerCollision(kHeroLayer, kOldBossLayer, false);
  if (gPrepareStart)
    if (Transform* t = gPrepareStart->transform().GetChild(0))
      if (auto* text = t->gameObject()->GetComponent<Text>())
        text->text = "GET READY! \nLevel " + std::to_string(GameData::level);
  if (ui && ui->txtLvlDisplay) ui->txtLvlDisplay->gameObject()->SetActive(false);

  if (GameData::hasUseRevival) {
    if (panelPopupMission) panelPopupMission->SetActive(false);
    gameState = GAME_STATE::RUNNING;
    Time::timeScale = 1;
    // Must run before the power flags are read further down: it clears them, so a revived hero
    // starts small and no grow routine is started.
    CheckRevival();
  } else if (GameData::isCheckPoint) {
    if (gGameGUI) gGameGUI->SetActive(true);
    gameState = GAME_STATE::RUNNING;
    Time::timeScale = 1;
  } else {
    // A replay may carry its powers over; any other fresh start loses them.
    if (!GameData::replayKeepsPowers) {
      GameData::playerHasMush = false;
      GameData::playerCanShoot = false;
    }
    if (panelPopupMission) panelPopupMission->SetActive(true);
    // Game time stands still until the popup is closed. CallResumeGame does that, and since
    // stateAtPause_ begins as RUNNING, a resume without an earlier pause starts the play.
    Time::timeScale = 0;
  }

  // Good for one start only, so the flag is cleared once the branch above has read it.
  GameData::replayKeepsPowers = false;
  // Copies of the powers as the level begins, taken after all three branches have settled them.
  GameData::curHaveMush = GameData::playerHasMush;
  GameData::curHaveShots = GameData::playerCanShoot;
  if (GameData::playerHasMush || GameData::playerCanShoot) StartGrow();
  if (!GameData::playerHasMush) ShrinkHero();
}

void GameController::CheckRevival() {
  GameData::playerCanShoot = false;
  GameData::playerHasMush = false;
  GameData::playerHasSheild = false;
  ShrinkHero();
  Physics2D::IgnoreLayerCollision(kHeroLayer, kBalloonLiftLayer, false);
  const Vector3 p = GameData::vPlayerDie;
  Log::Info(Log::Cat("GameData.vPlayerDie ", p.x, ", ", p.y, ", ", p.z));
  // The hero moves first because the camera takes its x from him below.
  if (gPlayer) gPlayer->SetPosition(p);
  if (Rigidbody2D* body = HeroBody()) body->SetGravityScale(Hero()->curGravity);
  if (Camera* cam = Camera::main()) {
    Vector3 c = cam->transform().position();
    float heroX = gPlayer ? gPlayer->position().x : p.x;
    // Puts the camera 2 units ahead of the hero and keeps its height and depth: a hero at x 10
    // gives a camera at x 12.
    cam->transform().SetPosition({heroX + 2, c.y, c.z});
  }
  if (auto* bg = GameObject::FindObjectOfType<BackGroundManager>()) bg->MoveBgRevive();
  GameData::lstRevival.clear();
}

Coroutine GameController::CountToStart() {
  co_await wCount2Start;
  gameState = GAME_STATE::RUNNING;
  // Released only after the state has left PREPARE; the other way round, Update could start a
  // second count. A later PREPARE can then count again.
  prepareCounting_ = false;
}

// ---- the frame step ----

void GameController::Update() {
  // A win freezes the clock and its text; the rest of the frame step still runs.
  if (!Instance || Instance->gameState != GAME_STATE::WIN) {
    if (realTime <= 0) {
      // The time-out is raised once; later frames with no time left leave the state alone.
      if (!timeOutRaised_) {
        timeOutRaised_ = true;
        gameState = GAME_STATE::GAMEOVER;
      }
    } else if (Showing(gGameGUI) && !isShowGameComplete) {
      // A frame of 0.02 s takes 0.04 units. Truncation makes realTime 0 as soon as totalTime falls
      // below 1, so at 0.99 the time is already up, and the next frame raises the time-out.
      totalTime -= kTimerRate * Time::deltaTime;
      realTime = static_cast<int>(std::trunc(totalTime));
    }
    if (ui && ui->txtTime) ui->txtTime->text = std::to_string(realTime);
  }

  // True for as long as totalTime lies from 50 up to just under 51, about half a second of frames,
  // so everything in this block must bear being repeated.
  if (realTime == kHurryUpTime && ui) {
    if (ui->txtHurryUp) ui->txtHurryUp->gameObject()->SetActive(true);
    if (ui->txtTimeDisplay)
      if (auto* anim = ui->txtTimeDisplay->gameObject()->GetComponent<Animator>())
        anim->Play("TextTimeScale");  // a state already playing goes on undisturbed
  }

  // Once the boss is dead, the state changes, the failure dialog and the HUD update are all
  // skipped, while the timer above goes on.
  if (isBossDie) return;

  switch (gameState) {
    case GAME_STATE::PREPARE:
      // PREPARE lasts many frames; the latch lets only the first of them start the countdown.
      if (!prepareCounting_) {
        prepareCounting_ = true;
        StartCoroutine(CountToStart());
      }
      break;
    case GAME_STATE::GAMEOVER:
      isShowDialog = true;
      // Moves on to NORMAL at once, so one GAMEOVER asks for the dialog once. The request is
      // served further down in the same frame.
      gameState = GAME_STATE::NORMAL;
      break;
    case GAME_STATE::RUNNING:
      // Asked for on every RUNNING frame, which is how the music returns after a pause has stopped
      // it.
      if (!GameData::inSecretMap) PlayLevelMusic();
      break;
    default:
      break;
  }

  if (isShowDialog) {
    // If the failure panel is already up, the request is dropped, since the flag is cleared either
    // way.
    if (!Showing(panelGameOver)) {
      Ref<UIGameController> hud = ui;
      StartCoroutine(Helper::StartAction(
          [hud] {
            if (hud) hud->ShowPanelRevive();
          },
          1.f));
      ShowDialogGameOver();
    }
    isShowDialog = false;
  }

  SetHudVisibility();
}

// The HUD shows exactly while the hero is drawn in front (sorting order 0), his body is not
// kinematic, he is not carried up by the balloon and he is alive: pipe warps, the balloon flight and
// death hide it and stop the timer. The balloon holds him by his velocity, not by a kinematic body,
// so the flight is asked for on its own.
void GameController::SetHudVisibility() {
  if (!gGameGUI || !Hero()) return;
  SpriteRenderer* body = HeroBodySprite();
  Rigidbody2D* rb = HeroBody();
  // Without a body sprite the result is false and the HUD stays hidden; a missing rigidbody
  // doesn't hide it.
  bool show =
      body && body->sortingOrder == 0 && !(rb && rb->isKinematic()) && !Hero()->isFly && !HeroIn(PlayerState::DIE);
  // Switches only on a change, so the HUD isn't set again every frame.
  if (gGameGUI->activeSelf() != show) gGameGUI->SetActive(show);
}

// ---- pause ----

void GameController::CallPauseEvent() {
  if (gameState == GAME_STATE::GAMEOVER || Showing(panelComplete)) return;
  // A second pause while already paused must not save PAUSE as the state to return to, nor the
  // hidden HUD as the one to restore. Both values are therefore read before anything below changes
  // them.
  if (gameState != GAME_STATE::PAUSE) {
    stateAtPause_ = gameState;
    hudShownAtPause_ = !gGameGUI || gGameGUI->activeSelf();
  }
  StopMusic();
  StopHero();
  Time::timeScale = 0;
  gameState = GAME_STATE::PAUSE;
  PlayButtonClick();
  if (gGameGUI) gGameGUI->SetActive(false);
  if (panelPause) panelPause->SetActive(true);
  GameData::isPauseGame = true;
  LogEventFireBase::LogEventButton("mainPlay", "Button_Pause");
}

void GameController::CallResumeGame() {
  try {
    realTime = static_cast<int>(std::trunc(totalTime));
    ResumeSoundSources();
    if (gGameGUI) gGameGUI->SetActive(hudShownAtPause_);
    if (panelPause) panelPause->SetActive(false);
    if (panelPopupMission) panelPopupMission->SetActive(false);
    Time::timeScale = 1;
    // Gives back exactly what was interrupted: a pause during WIN resumes as WIN. The saved values
    // then return to their defaults, ready for a resume that had no pause before it.
    gameState = stateAtPause_;
    stateAtPause_ = GAME_STATE::RUNNING;
    hudShownAtPause_ = true;
  } catch (const std::exception& e) {
    Log::Error(Log::Cat("ex ", e.what()));
  }
}

// The argument is ignored. Once a call has put the pause panel up, a later one finds it showing
// and returns, so coming back to the app doesn't resume play. The other conditions leave alone
// moments that already hold the play or are scripted.
void GameController::OnApplicationPause(bool /*paused*/) {
  if (Showing(panelPopupMission) || Showing(panelPause) || Showing(gShopPanel) || Showing(panelGameOver) ||
      Showing(panelComplete) || Showing(gPrepareStart) || HeroIn(PlayerState::MOVE_TO_CASTE) || isBossDie ||
      isShowGameComplete)
    return;
  CallPauseEvent();
}

// ---- settings ----

void GameController::CallShowSetting() {
  if (panelSetting) panelSetting->SetActive(true);
}

void GameController::CloseSetting() {
  if (panelSetting) panelSetting->SetActive(false);
  // A missing slider leaves its stored volume as it was, and both volumes are then saved together,
  // effects first.
  if (slMusic) GameData::volumeMusic = slMusic->value();
  if (slSound) GameData::volumeSound = slSound->value();
  GameData::SaveSound(GameData::volumeSound, GameData::volumeMusic);
}

// ---- shop overlay ----

void GameController::AddMoreCoin() {
  if (gameState == GAME_STATE::GAMEOVER) return;
  StopHero();
  Time::timeScale = 0;
  PlayButtonClick();
  ShopView();
}

void GameController::CallShowShop() {
  if (gameState == GAME_STATE::GAMEOVER) return;
  StopHero();
  PlayButtonClick();
  ShopView();
  LogEventFireBase::LogEventButton("mainPlay", "Button_ShowShop");
}

void GameController::ShopView(bool /*isBuyCoin*/) {
  // Remember whether the mission popup was up, so closing the shop brings back only what was there.
  if (!Showing(gShopPanel)) popupShownAtShopOpen_ = Showing(panelPopupMission);
  Time::timeScale = 0;
  if (gGameGUI) gGameGUI->SetActive(false);
  if (gShopPanel) {
    Vector3 p = gShopPanel->transform().position();
    // Only the depth changes; x and y stay where the panel was placed.
    gShopPanel->transform().SetPosition({p.x, p.y, 120});
    gShopPanel->SetActive(true);
  }
}

void GameController::CloseShopPanel() {
  bool closedByButton = questLevel && questLevel->popupMissionCloseByButton;
  // Two ways out: play goes on if the popup was closed by its button or wasn't up when the shop
  // opened. Otherwise the popup comes back and timeScale stays 0, because the level hasn't begun.
  if (closedByButton || !popupShownAtShopOpen_) {
    Time::timeScale = 1;
    if (gGameGUI) gGameGUI->SetActive(true);
    if (panelPopupMission) panelPopupMission->SetActive(false);
  } else {
    if (gGameGUI) gGameGUI->SetActive(false);
    if (panelPopupMission) panelPopupMission->SetActive(true);
  }
  popupShownAtShopOpen_ = false;
  if (gShopPanel) gShopPanel->SetActive(false);
  // The shop was opened from the revive offer, so its CountTime is called again; clearing the flag
  // keeps that to once per visit.
  if (ui && ui->checkShowShopRevive) {
    ui->CountTime();
    ui->checkShowShopRevive = false;
  }
}

// ---- in-level boosters ----

void GameController::UseMush() {
  // Stock is tested before the power, so an empty stock opens the shop even for a hero who already
  // has the mushroom. The false argument selects mushrooms, true selects bombs.
  if (GameData::GetTotalItem(false) <= 0) {
    ShopView();
    return;
  }
  if (GameData::playerHasMush) return;
  GameData::playerHasMush = true;
  StartGrow();
  // While the mission popup is up, the power is given without taking an item here.
  if (!Showing(panelPopupMission)) GameData::SetPowerItem(-1, false);
  if (ui && ui->txtPowInGame) ui->txtPowInGame->text = std::to_string(GameData::GetTotalItem(false));
  GameData::itemMushUse = AddSaturated(GameData::itemMushUse, 1);
  LogEventFireBase::LogEventButton("mainPlay", "Button_UseMushItem");
}

void GameController::UseBomb() {
  if (GameData::GetTotalItem(true) <= 0) {
    ShopView();
    return;
  }
  // Tests shooting only, so a hero who is already big can still use a bomb.
  if (GameData::playerCanShoot) return;
  // Shooting brings the mushroom power with it, so both flags are set before the grow routine
  // starts.
  GameData::playerHasMush = true;
  GameData::playerCanShoot = true;
  StartGrow();
  if (!Showing(panelPopupMission)) GameData::SetPowerItem(-1, true);
  if (ui && ui->txtBombInGame) ui->txtBombInGame->text = std::to_string(GameData::GetTotalItem(true));
  GameData::itemBombUse = AddSaturated(GameData::itemBombUse, 1);
  LogEventFireBase::LogEventButton("mainPlay", "Button_UseBombItem");
}

void GameController::ItemMushClick(GameObject* g) {
  if (GameData::GetTotalItem(false) > 0) return;
  ShopView();
  // With nothing in stock the toggle is switched back off, so the popup doesn't show a booster as
  // chosen that the player doesn't own.
  if (auto* t = g ? g->GetComponent<Toggle>() : nullptr; t && t->isOn()) t->SetIsOn(false);
}

void GameController::ItemBombClick(GameObject* g) {
  if (GameData::GetTotalItem(true) > 0) return;
  ShopView();
  if (auto* t = g ? g->GetComponent<Toggle>() : nullptr; t && t->isOn()) t->SetIsOn(false);
}

// Returns the hero to the checkpoint within the same screen: powers are removed, the death
// animation is ended and the full level time is given back.
void GameController::ResetGame() {
  GameData::playerHasMush = false;
  GameData::playerCanShoot = false;
  GameData::playerHasSheild = false;
  ShrinkHero();
  Physics2D::IgnoreLayerCollision(kHeroLayer, kBalloonLiftLayer, false);
  if (auto* h = Hero()) {
    h->transform().SetPosition(GameData::vCheckPointPos);
    h->playerState = PlayerState::NORMAL;
    if (Transform* body = h->transform().GetChild(1))
      if (auto* anim = body->gameObject()->GetComponent<Animator>()) anim->SetBool("die", false);
  }
  Time::timeScale = 1;
  if (Camera* cam = Camera::main(); cam && gPlayer) {
    Vector3 c = cam->transform().position();
    // Reads the player's position after the move above. Unlike a revive, it centres on him in both
    // x and y, with no lead.
    cam->transform().SetPosition({gPlayer->position().x, gPlayer->position().y, c.z});
  }
  gameState = GAME_STATE::RUNNING;
  totalTime = GameData::totalTime;
  if (panelPause) panelPause->SetActive(false);
  if (panelLoading) panelLoading->SetActive(false);
  if (gGameGUI) gGameGUI->SetActive(true);
}

// ---- missions ----

void GameController::UpdateMission(const std::string& enemyName) {
  // Counted before the early returns, so names are recorded even on levels without missions.
  ++missionCounts[enemyName];
  if (GameData::level > GameData::totalLevelMission) return;
  // A level the table leaves out has no missions: nothing to count.
  const EnemyJSon* e = EnemyJSon::ForLevel(GameData::level);
  if (!e) return;
  // The two tests are separate, not either-or: if both missions name the same enemy, one kill
  // counts for both.
  if (enemyName == e->nameM2) {
    Log::Error("update");
    // Stops at zero: 3 left becomes 2, and 0 stays 0 instead of going to -1.
    int left = std::max(GameData::totalM2 - 1, 0);
    if (ui && ui->txtMission2) ui->txtMission2->text = std::to_string(left);
    GameData::totalM2 = left;
    if (GameData::totalM2 == 0) LogEventFireBase::LogEventFinishQuest(e->nameM2);
  }
  if (enemyName == e->nameM1) {
    int left = std::max(GameData::totalM1 - 1, 0);
    if (ui && ui->txtMission1) ui->txtMission1->text = std::to_string(left);
    GameData::totalM1 = left;
    if (GameData::totalM1 == 0) LogEventFireBase::LogEventFinishQuest(e->nameM1);
  }
}

void GameController::UpdateEnemy() {
  GameData::SetEnemiesKilled(1);
  // The hole is told of a kill only while one is current; the statistics above count it
  // regardless.
  if (EnemyHole* hole = EnemyHole::current.get()) hole->EnemyKilled();
}

// Revive and level end: GameControllerLevelEnd.cpp.

TAVLO_OPERATION(GameController, CallPauseEvent);
TAVLO_OPERATION(GameController, CallResumeGame);
TAVLO_OPERATION(GameController, CallShowSetting);
TAVLO_OPERATION(GameController, CloseSetting);
TAVLO_OPERATION(GameController, AddMoreCoin);
TAVLO_OPERATION(GameController, CallShowShop);
TAVLO_OPERATION(GameController, CloseShopPanel);
TAVLO_OPERATION(GameController, UseMush);
TAVLO_OPERATION(GameController, UseBomb);
TAVLO_OPERATION(GameController, ResetGame);
TAVLO_OPERATION(GameController, Revival);
TAVLO_OPERATION(GameController, RevivalBuyCoins);
TAVLO_OPERATION(GameController, CallX2Coin);
TAVLO_OPERATION(GameController, CallNextButton);
TAVLO_OPERATION(GameController, CallReStartGame);
TAVLO_OPERATION(GameController, CallShowMapMenu);

}  // namespace tavlo
