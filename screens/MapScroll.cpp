/*
 * Runs the level map and builds its scene in code. BuildScene creates the objects and hands their
 * references to one MapScroll component, whose buttons then call back into it by operation name or
 * by lambda. GameData::mapScrollIndex is the shared page state: the arrow buttons change it,
 * ShowPage switches the page objects, and Update follows it for the background and the arrow
 * colours. CallLoadMap resets the counters of a play, stores the chosen level and asks for the
 * play scene. Ad handlers live from OnEnable to OnDisable.
 */
#include "screens/MapScroll.h"

#include <algorithm>

#include "core/EnemyJSon.h"
#include "core/GameData.h"
#include "core/GameUtils.h"
#include "core/LoadAssetBundle.h"
#include "core/LoadingScene.h"
#include "core/SoundBase.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Canvas.h"
#include "screens/GameLevel.h"
#include "screens/MenuWidgets.h"
#include "screens/PanelShopControl.h"
#include "services/AdmobAds.h"
#include "services/CanvasMoreGame.h"
#include "services/LogEventFireBase.h"
#include "services/VuqLeaderboard.h"
#include "services/VuqScripts.h"

namespace tavlo {

namespace {

void ClickSound() {
  if (auto* s = SoundBase::Instance.get()) s->PlaySound(s->acButtonClick);
}

std::string Screen() { return SceneManager::GetActiveSceneName(); }

// Without a LoadingScene object the scene is loaded directly, so a level or the menu can still be
// reached.
void LoadThroughLoadingScreen(const std::string& scene) {
  if (LoadingScene* loading = LoadingScene::THIS.get())
    loading->LoadSene(scene);
  else
    SceneManager::LoadScene(scene);
}

// Returns null both for an unset camera and for one without an AudioSource; callers test the
// result once.
AudioSource* MusicOf(const Ref<GameObject>& camera) { return camera ? camera->GetComponent<AudioSource>() : nullptr; }

Image* ImageOf(const Ref<GameObject>& g) { return g ? g->GetComponent<Image>() : nullptr; }

}  // namespace

// ---- lifecycle ----

void MapScroll::Start() {
  // A play may have ended with time stopped or slowed, so the map puts the scale back to normal.
  Time::timeScale = 1;
  GameData::inSecretMap = false;
  GameData::maxX = GameData::minX = GameData::curMinX = 0;
  GameData::totalBonus = GameData::totalBrick = GameData::totalCoin = GameData::totalEnemy = 0;
  // The last play's shield goes; one bought in a shop since then waits for the next level.
  GameData::playerHasSheild = PanelShopControl::shieldForNextPlay;
  GameData::shootFireHasRespawn = false;
  Resources::UnloadUnusedAssets();

  // The index outlives the scene, so it is brought back into the range of the pages. An empty list
  // is skipped because std::clamp must not get an upper bound of -1 below its lower bound of 0.
  if (!gMapScroll.empty())
    GameData::mapScrollIndex = std::clamp(GameData::mapScrollIndex, 0, static_cast<int>(gMapScroll.size()) - 1);
  ShowPage();
  // Update rewrites the arrow colours from these copies and changes just the alpha, so they must
  // be taken from the untouched images.
  if (Image* img = ImageOf(gButtonBack)) _c = img->color;
  if (Image* img = ImageOf(gButtonForward)) _cF = img->color;

  if (AudioSource* music = MusicOf(gCamera)) {
    music->SetVolume(GameData::volumeSound);
    // The map music obeys the music switch like every other music.
    if (SoundBase::GetSound() != 1) {
      // A value of 1 from GetSound means music off here. A track that is already running is left
      // alone so that it does not start over.
      if (!music->isPlaying()) music->Play();
    } else {
      music->Stop();
    }
  }
  ReadMissionTable();
  if (AdmobAds* ads = AdmobAds::instance_.get()) ads->ShowBanner();
  // Back from a level that could not be loaded: say so, once.
  if (!LoadAssetBundle::levelNotice.empty() && panelLevelNotice) {
    if (txtLevelNotice) txtLevelNotice->text = LoadAssetBundle::levelNotice;
    panelLevelNotice->SetActive(true);
    // Cleared only after it was put on the panel; if the panel is not set, the text stays for a
    // later visit.
    LoadAssetBundle::levelNotice.clear();
  }
}

void MapScroll::CloseLevelNotice() {
  if (panelLevelNotice) panelLevelNotice->SetActive(false);
}

void MapScroll::OnEnable() {
  GameData::hasUseRevival = false;
  GameData::countToShowAds = 0;
  GameData::isCheckPoint = false;
  GameData::canShowPopupMission = false;
  // The handlers capture this Ref instead of a bare pointer and test it before use, since an ad
  // event can arrive long after it was asked for.
  Ref<MapScroll> self(this);
  // The token is the only way OnDisable can take this handler off again; a leftover one would pay
  // the video reward twice after the next enable.
  rewardToken_ = AdmobAds::OnRewardHandler.Add(
      [self] {
        if (self) self->OnVideoReward();
      },
      this);
  if (txtLoading) txtLoading->gameObject()->SetActive(false);
  if (VuqScripts* vuq = VuqScripts::THIS.get()) {
    adsFailToken_ = vuq->OnVuqAdsLoadFailHandler.Add(
        [self](VuqScripts::AD_TYPE type, const std::string& message) {
          // Failures of other ad types are ignored: the player asked for a video, so only that
          // failure is worth a message.
          if (!self || type != VuqScripts::AD_TYPE::VIDEO || !self->txtResult) return;
          self->txtResult->text = message;
          self->txtResult->gameObject()->SetActive(true);
        },
        this);
  }
}

// Undoes the subscriptions of OnEnable. The service object may be gone by now, so it is tested,
// and both tokens return to 0 either way.
void MapScroll::OnDisable() {
  AdmobAds::OnRewardHandler.Remove(rewardToken_);
  rewardToken_ = 0;
  if (VuqScripts* vuq = VuqScripts::THIS.get()) vuq->OnVuqAdsLoadFailHandler.Remove(adsFailToken_);
  adsFailToken_ = 0;
}

void MapScroll::Update() {
  // With 5 pages last is 4: page 0 dims the back arrow, page 4 the forward arrow. With no pages
  // last is -1, and both are dimmed at index 0. Dimming is looks only; the clicks are limited in
  // ButtonBack and ButtonForward.
  const int last = static_cast<int>(gMapScroll.size()) - 1;
  if (Image* img = ImageOf(gButtonBack))
    img->color = Color{_c.r, _c.g, _c.b, GameData::mapScrollIndex == 0 ? 0.2f : 1.f};
  if (Image* img = ImageOf(gButtonForward))
    img->color = Color{_cF.r, _cF.g, _cF.b, GameData::mapScrollIndex >= last ? 0.2f : 1.f};

  // Over the more-games panel the back key is the panel's, which closes.
  if (Input::GetKeyDown(KeyCode::Escape) && !CanvasMoreGame::TakesBackKey()) SceneManager::LoadScene("mainMenu");

  // The background is matched to the page index here, so ShowPage does not have to touch it.
  // Comparing first avoids assigning the same sprite each frame.
  if (Image* quad = ImageOf(gQuad)) {
    const int i = GameData::mapScrollIndex;
    if (i >= 0 && i < static_cast<int>(txt_.size()) && quad->sprite != txt_[i]) quad->sprite = txt_[i];
  }
}

// Call this after each change of mapScrollIndex: it switches one page on and the others off, and
// skips empty references.
void MapScroll::ShowPage() {
  for (size_t i = 0; i < gMapScroll.size(); ++i)
    if (gMapScroll[i]) gMapScroll[i]->SetActive(static_cast<int>(i) == GameData::mapScrollIndex);
}

void MapScroll::ReadMissionTable() { EnemyJSon::LoadMissionTable(true); }

// ---- starting a level ----

void MapScroll::CarryOverPowers(int mapLevel) {
  // With isPauseGame false and curLevel 5, levels up to 6 get the saved powers back, while level 7
  // clears them. A booster bought beforehand (hasBuyItem) lifts that limit.
  const int reference = GameData::isPauseGame ? GameData::levelComplete : GameData::curLevel;
  if (mapLevel <= reference + 1 || GameData::hasBuyItem) {
    GameData::playerHasMush = GameData::curHaveMush;
    GameData::playerCanShoot = GameData::curHaveShots;
  } else {
    GameData::curHaveMush = GameData::curHaveShots = false;
    GameData::playerHasMush = GameData::playerCanShoot = false;
  }
}

// Entry point of the level buttons. The counters are reset before the unlock test, and the work
// after a load request still runs, because the request returns to this method.
void MapScroll::CallLoadMap(int mapLevel) {
  // Logged before the new level is stored: it carries the level chosen before.
  LogEventFireBase::LogEventLevelStart();
  ClickSound();
  GameData::scores = 0;
  GameData::lose_count = 0;
  GameData::itemBombUse = 0;
  GameData::itemMushUse = 0;
  // The balance is noted before the play, so that coins gained during it can be told from those
  // owned before.
  GameData::startCoin = GameData::GetCoin();
  GameData::totalCoinx2 = 0;

  // Debug play skips the unlock test, the carry-over of powers and the enemy counters, and opens
  // whatever level was pressed.
  if (GameData::isDebugGame) {
    GameData::level = mapLevel;
    LoadThroughLoadingScreen("mainPlay");
  } else if (mapLevel <= GameData::GetLevelUnlock()) {
    CarryOverPowers(mapLevel);
    if (txtLoading) txtLoading->gameObject()->SetActive(true);
    if (gMapPannel) gMapPannel->SetActive(false);
    if (gButtonBottom) gButtonBottom->SetActive(false);
    // The level is stored before the scene is asked for, so the load request already finds the new
    // number.
    GameData::level = mapLevel;
    EnemyJSon::SetCountersForLevel(mapLevel);
    GameData::hasDetectDragon = false;
    GameData::hasDetectDropMush = false;
    LoadThroughLoadingScreen("mainPlay");
    // OnEnable switched this off for the time on the map; starting a level switches it on again.
    GameData::canShowPopupMission = true;
    // A shield bought in a shop goes into this play.
    PanelShopControl::shieldForNextPlay = false;
    // Counterpart of the ShowBanner call in Start.
    if (AdmobAds* ads = AdmobAds::instance_.get()) ads->HideBanner();
    LogEventFireBase::LogEventButton(Screen(), "Button_SelectLevel-" + std::to_string(mapLevel));
  }
  GameUtils::CheckMap(mapLevel);
}

// ---- other buttons ----

void MapScroll::ButtonBack() {
  ClickSound();
  GameData::mapScrollIndex = std::max(GameData::mapScrollIndex - 1, 0);
  ShowPage();
}

void MapScroll::ButtonForward() {
  ClickSound();
  // The inner max covers an empty page list: the last index would be -1, so 0 is used and the
  // index stays at 0.
  GameData::mapScrollIndex =
      std::min(GameData::mapScrollIndex + 1, std::max(static_cast<int>(gMapScroll.size()) - 1, 0));
  ShowPage();
}

// Asks for the video and pays nothing itself: the coins come through OnRewardHandler, which calls
// OnVideoReward. All three conditions must hold, otherwise the player sees kNoVideo.
void MapScroll::CallShowVideo() {
  AdmobAds* ads = AdmobAds::instance_.get();
  if (ads && ads->reward && ads->IsRewardedLoaded()) {
    ads->ShowReward();
  } else if (txtShowRewardedFailed) {
    txtShowRewardedFailed->gameObject()->SetActive(true);
    txtShowRewardedFailed->text = kNoVideo;
  }
}

void MapScroll::OnVideoReward() {
  // SetCoin takes a change, not a new total: the shop passes negative prices to it. This call
  // therefore adds 50.
  GameData::SetCoin(kVideoCoins);
  if (txtResult) {
    txtResult->text = kVideoReward;
    txtResult->gameObject()->SetActive(true);
  }
}

// The banner is hidden while the ranking is open; CloseLeaderboard brings it back, so the panel
// should be closed through that method.
void MapScroll::ShowLeaderboard() {
  if (AdmobAds* ads = AdmobAds::instance_.get()) ads->HideBanner();
  if (VuqLeaderboard* board = VuqLeaderboard::Instance.get()) board->GetLeaderboardClick();
  if (panelLeaderboard) panelLeaderboard->SetActive(true);
  LogEventFireBase::LogEventButton(Screen(), "show_leaderBoard");
}

void MapScroll::CloseLeaderboard() {
  if (panelLeaderboard) panelLeaderboard->SetActive(false);
  if (AdmobAds* ads = AdmobAds::instance_.get()) ads->ShowBanner();
}

void MapScroll::CallShowMoreGame() {
  if (VuqScripts* vuq = VuqScripts::THIS.get())
    vuq->ShowMoreGame();
  else
    Log::Error("map: the service object is missing; no more-games panel");
}

void MapScroll::CallShowShop() {
  LogEventFireBase::LogEventButton(Screen(), "Button_ShowShop");
  ClickSound();
  // The music is muted rather than stopped, and PanelShopControl::ClosePanelShop restores the
  // volume from GameData::volumeSound.
  if (Camera* cam = Camera::main())
    if (auto* music = cam->gameObject()->GetComponent<AudioSource>()) music->SetVolume(0);
  if (gShopCanvas) gShopCanvas->SetActive(true);
  // This component sits on its own object outside the map canvas, so hiding the canvas does not
  // switch it off.
  if (gMapCanvas) gMapCanvas->SetActive(false);
}

void MapScroll::CallShowAchivement() { LogEventFireBase::LogEventButton(Screen(), "Button_ShowAchivement"); }

void MapScroll::CallBackToMenu() {
  LogEventFireBase::LogEventButton(Screen(), "Button_BackToMenu");
  // CarryOverPowers measures from curLevel when isPauseGame is false, so while this stays 1 only
  // levels 1 and 2 keep the powers without a bought booster.
  GameData::curLevel = 1;
  ClickSound();
  LoadThroughLoadingScreen("mainMenu");
}

// BuildScene passes these method names as strings to OperationButton, so renaming a method means
// changing its string as well. CallLoadMap takes an argument and is wired through lambdas instead.
TAVLO_OPERATION(MapScroll, ButtonBack);
TAVLO_OPERATION(MapScroll, CloseLevelNotice);
TAVLO_OPERATION(MapScroll, ButtonForward);
TAVLO_OPERATION(MapScroll, CallShowVideo);
TAVLO_OPERATION(MapScroll, ShowLeaderboard);
TAVLO_OPERATION(MapScroll, CloseLeaderboard);
TAVLO_OPERATION(MapScroll, CallShowMoreGame);
TAVLO_OPERATION(MapScroll, CallShowShop);
TAVLO_OPERATION(MapScroll, CallShowAchivement);
TAVLO_OPERATION(MapScroll, CallBackToMenu);

// ---- the screen ----

void MapScroll::BuildScene() {
  using namespace widgets;
  GameObject* cameraObj = GameObject::Create("Main Camera");
  cameraObj->tag = "MainCamera";
  cameraObj->AddComponent<Camera>()->orthographicSize = 7.5f;
  cameraObj->transform().SetPosition({0, 0, -10});
  auto* music = cameraObj->AddComponent<AudioSource>();
  // The clip is only set here; Start decides whether it plays, once the sound switch and volume
  // are known.
  music->SetClip("clouds_bonus");
  music->loop = true;

  GameObject* mapObj = GameObject::Create("MapScroll");
  auto* map = mapObj->AddComponent<MapScroll>();
  map->gCamera = cameraObj;
  Ref<MapScroll> self(map);

  // The picture of the page, behind everything.
  GameObject* back = GameObject::Create("MapBackCanvas");
  // Negative order puts this canvas behind the map canvas, which keeps its default, while the shop
  // canvas uses 10 to lie in front.
  back->AddComponent<Canvas>()->sortingOrder = -10;
  back->AddComponent<RectTransform>()->Stretch();
  map->gQuad = Picture("MapQuad", back, "map_page_1", {0, 0}, {1280, 720});
  // Division rounded up, so a partly filled page counts: 70 levels give 83 / 14 = 5 pages, 71
  // would give 84 / 14 = 6.
  const int pages = (GameData::maxLevel + kLevelsPerPage - 1) / kLevelsPerPage;
  // Entry p belongs to page p of gMapScroll, since Update uses one index for both; the sprite
  // names count from 1.
  for (int p = 0; p < pages; ++p) map->txt_.push_back(Sprites::Get("map_page_" + std::to_string(p + 1)));

  GameObject* canvas = GameObject::Create("MapCanvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<RectTransform>()->Stretch();
  map->gMapCanvas = canvas;

  GameObject* panel = Node("MapPanel", canvas, {0, 0}, {1280, 720});
  map->gMapPannel = panel;
  const Sprite unlocked = Sprites::Get("map_level_open");
  const Sprite starOn = Sprites::Get("map_star_on");
  for (int p = 0; p < pages; ++p) {
    GameObject* page = Node("MapPage" + std::to_string(p + 1), panel, {0, 20}, {1280, 600});
    map->gMapScroll.push_back(page);
    // Two rows of seven, along a winding road: left to right, then back.
    for (int k = 0; k < kLevelsPerPage; ++k) {
      // Levels count from 1 across the pages: page index 1 with k = 0 gives level 15.
      const int level = p * kLevelsPerPage + k + 1;
      if (level > GameData::maxLevel) break;
      // The second row runs backwards: k = 6 ends the upper row at x = 480, k = 7 starts right
      // below it at 480, and k = 13 ends at -480.
      const int row = k / 7, col = row == 0 ? k % 7 : 6 - k % 7;
      const float x = -480.f + 160.f * col, y = row == 0 ? 130.f : -110.f;
      // The name must be the bare number, because GameLevel::ButtonLevel reads the level from it.
      // The caption stays empty so that ButtonBox adds no child of its own, which would shift the
      // number and star positions GameLevel relies on.
      GameObject* b = ButtonBox(std::to_string(level), page, "map_level_locked", {x, y}, {112, 112}, "", [self, level] {
        if (self) self->CallLoadMap(level);
      });
      // ButtonBox makes its background sliced; this art is drawn whole, as are the two arrows
      // below.
      b->GetComponent<Image>()->type = Image::Type::Simple;
      Label(std::to_string(level) + "Number", b, std::to_string(level), {0, 6}, {100, 60}, 36);  // child 0
      for (int s = 0; s < 3; ++s)                                                                // children 1..3
        Picture(std::to_string(level) + "Star" + std::to_string(s + 1), b, "map_star_off",
                {-34.f + 34.f * s, -62.f + (s == 1 ? -6.f : 0.f)}, {32, 32});
      auto* gl = b->AddComponent<GameLevel>();
      gl->sprUnlock = unlocked;
      gl->sprStarUnlock = starOn;
      gl->levelIndex = level;
    }
  }
  // The click is looked up by operation name on mapObj, the object that carries the MapScroll
  // component.
  map->gButtonBack =
      OperationButton("ButtonBack", panel, "map_arrow_left", {-590, 20}, {80, 120}, "", mapObj, "ButtonBack");
  map->gButtonBack->GetComponent<Image>()->type = Image::Type::Simple;
  map->gButtonForward =
      OperationButton("ButtonForward", panel, "map_arrow_right", {590, 20}, {80, 120}, "", mapObj, "ButtonForward");
  map->gButtonForward->GetComponent<Image>()->type = Image::Type::Simple;

  // The button bar sits at the top: the bottom banner takes the foot of the screen.
  GameObject* bottom = Picture("ButtonBottom", canvas, "map_bar", {0, 305}, {1280, 110}, true);
  map->gButtonBottom = bottom;
  OperationButton("CallBackToMenu", bottom, "ui_button_red", {-480, 0}, {200, 76}, "MENU", mapObj, "CallBackToMenu");
  OperationButton("CallShowShop", bottom, "ui_button_orange", {-240, 0}, {200, 76}, "SHOP", mapObj, "CallShowShop");
  GameObject* video =
      OperationButton("CallShowVideo", bottom, "ui_button_orange", {0, 0}, {200, 76}, "", mapObj, "CallShowVideo");
  Picture("CallShowVideoIcon", video, "menu_video", {-50, 0}, {52, 52});
  // This caption is plain text and does not follow kVideoCoins; change both together, along with
  // kVideoReward.
  Label("CallShowVideoCaption", video, "+50", {35, 0}, {110, 60}, 30);
  OperationButton("ShowLeaderboard", bottom, "ui_button_blue", {240, 0}, {200, 76}, "RANKING", mapObj,
                  "ShowLeaderboard", 26);
  OperationButton("CallShowMoreGame", bottom, "ui_button_blue", {480, 0}, {200, 76}, "MORE", mapObj,
                  "CallShowMoreGame");

  map->txtLoading = Label("txtLoading", canvas, "loading", {0, 30}, {600, 90}, 54);
  map->txtResult = Label("txtResult", canvas, "", {0, 40}, {900, 60}, 30, ColorFromHex(0xfff3b8));
  map->txtResult->gameObject()->SetActive(false);
  map->txtShowRewardedFailed =
      Label("txtShowRewardedFailed", canvas, "", {0, 20}, {900, 90}, 30, ColorFromHex(0xfff3b8));
  map->txtShowRewardedFailed->gameObject()->SetActive(false);

  // The leaderboard's panel, filled from the game backend.
  GameObject* board = VuqLeaderboard::Build(canvas, mapObj, "CloseLeaderboard");
  map->panelLeaderboard = board;

  GameObject* notice = ModalPanel("panelLevelNotice", canvas);
  GameObject* noticeCard = Picture("LevelNoticeCard", notice, "ui_panel", {0, 0}, {700, 300}, true);
  map->txtLevelNotice = Label("txtLevelNotice", noticeCard, "", {0, 50}, {600, 90}, 36);
  OperationButton("CloseLevelNotice", noticeCard, "ui_button", {0, -80}, {220, 76}, "OK", mapObj, "CloseLevelNotice");
  notice->SetActive(false);
  map->panelLevelNotice = notice;

  GameObject* shopCanvas = GameObject::Create("ShopCanvas");
  shopCanvas->AddComponent<Canvas>()->sortingOrder = 10;
  shopCanvas->AddComponent<RectTransform>()->Stretch();
  // Build returns the panel switched off and set to hide only itself. The lines below switch the
  // panel on and leave showing and hiding to the canvas, the same object CallShowShop activates.
  PanelShopControl* shop = PanelShopControl::Build(shopCanvas, canvas);
  shop->gameObject()->SetActive(true);
  shop->gPanelShop = shopCanvas;  // the map shows and hides the whole shop canvas
  shopCanvas->SetActive(false);
  map->gShopCanvas = shopCanvas;
}

namespace {
struct Registrar {
  // Runs while the program's static objects are set up, so the scene is known by name before it is
  // loaded. ClosePanelShop compares the active scene with this same name.
  Registrar() { SceneManager::RegisterScene("mapMenu", MapScroll::BuildScene, 2); }
} registrar;
}  // namespace

}  // namespace tavlo
