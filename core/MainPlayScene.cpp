#include "core/MainPlayScene.h"

#include "core/EnemyJSon.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "core/GameUtils.h"
#include "core/LevelMap.h"
#include "core/LoadAssetBundle.h"
#include "core/LoadBonusBlocks.h"
#include "core/LoadTiledEnemy.h"
#include "core/LoadingScene.h"
#include "core/PopupMission.h"
#include "core/PrepareStart.h"
#include "core/QuestLevel.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Resources.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "hero/OnScreenControls.h"
#include "screens/MenuWidgets.h"
#include "screens/UIGameController.h"

namespace tavlo {

namespace {

GameObject* UiObject(const std::string& name, GameObject* parent, Vector2 size, Vector2 anchor) {
  GameObject* g = GameObject::Create(name, parent);
  g->AddComponent<RectTransform>(size, anchor);
  return g;
}

GameObject* FullPanel(const std::string& name, GameObject* parent, bool modal) {
  GameObject* g = GameObject::Create(name, parent);
  g->AddComponent<RectTransform>()->Stretch();
  if (modal) {
    g->AddComponent<Panel>();
    g->AddComponent<Image>("ui_shade");
  }
  return g;
}

Text* Label(const std::string& name, GameObject* parent, const std::string& text, Vector2 size, Vector2 anchor,
            int fontSize = 32) {
  GameObject* g = UiObject(name, parent, size, anchor);
  return g->AddComponent<Text>(text, fontSize);
}

Image* Picture(const std::string& name, GameObject* parent, const std::string& sprite, Vector2 size, Vector2 anchor) {
  auto* img = UiObject(name, parent, size, anchor)->AddComponent<Image>(sprite);
  img->preserveAspect = true;
  img->raycastTarget = false;
  return img;
}

// The framed card in the middle of a panel that holds its texts and buttons.
GameObject* Card(const std::string& name, GameObject* panel, Vector2 size, Vector2 anchor = {0.5f, 0.5f}) {
  GameObject* card = UiObject(name, panel, size, anchor);
  card->AddComponent<Image>("ui_panel")->type = Image::Type::Sliced;
  return card;
}

// A button that calls an operation of the controller object by name; its caption keeps a margin.
GameObject* ButtonTo(const std::string& name, GameObject* parent, const std::string& caption, GameObject* target,
                     const std::string& operation, Vector2 anchor, Vector2 size = {260, 80}) {
  GameObject* g = UiObject(name, parent, size, anchor);
  g->AddComponent<Image>("ui_button")->type = Image::Type::Sliced;
  g->AddComponent<Button>()->onClick.AddOperation(target, operation);
  if (!caption.empty()) widgets::FitCaption(Label(name + " caption", g, caption, size, {0.5f, 0.5f}, 30), size);
  return g;
}

// A booster choice of the mission popup: a switch with the booster's picture and its owned count.
Toggle* BoosterToggle(const std::string& name, GameObject* parent, const std::string& sprite, Vector2 anchor,
                      Ref<Text>& count) {
  GameObject* g = UiObject(name, parent, {150, 150}, anchor);
  g->AddComponent<Image>("ui_button_blue")->type = Image::Type::Sliced;
  // Shown while the choice is on: the card turns orange and carries a tick.
  GameObject* on = UiObject(name + "On", g, {150, 150}, {0.5f, 0.5f});
  on->AddComponent<Image>("ui_button_orange")->type = Image::Type::Sliced;
  on->GetComponent<Image>()->raycastTarget = false;
  Picture(name + "Check", on, "ui_check", {40, 40}, {0.84f, 0.84f});
  Picture(name + "Icon", g, sprite, {80, 80}, {0.5f, 0.58f});
  count = Label(name + "Count", g, "x0", {120, 36}, {0.5f, 0.17f}, 26);
  auto* t = g->AddComponent<Toggle>();
  t->graphic = on;
  return t;
}

// The popup's booster row: the power booster then the bomb booster, each calling the click check
// that opens the shop when none is owned.
void BoosterRow(GameController* gc, GameObject* parent, const std::string& suffix, float y, Ref<Toggle>& pow,
                Ref<Toggle>& bomb, Ref<Text>& powCount, Ref<Text>& bombCount) {
  Toggle* p = BoosterToggle("tgPow" + suffix, parent, "ui_item_mushroom", {0.36f, y}, powCount);
  Toggle* b = BoosterToggle("tgBomb" + suffix, parent, "ui_item_fireflower", {0.64f, y}, bombCount);
  Ref<GameController> ref(gc);
  Ref<GameObject> pg(p->gameObject()), bg(b->gameObject());
  p->onValueChanged.AddListener([ref, pg](bool) {
    if (ref) ref->ItemMushClick(pg.get());
  });
  b->onValueChanged.AddListener([ref, bg](bool) {
    if (ref) ref->ItemBombClick(bg.get());
  });
  pow = p;
  bomb = b;
}

}  // namespace

void MainPlayScene::Build() {
  LevelMap::Register();

  // The level goes in first, so it is placed before the hero and the controller start.
  GameObject* holder = GameObject::Create("LoadAssetBundle");
  GameObject* posMap = GameObject::Create("posMap", holder);
  auto* loader = holder->AddComponent<LoadAssetBundle>();
  loader->posMap = &posMap->transform();

  GameObject* cameraObj = GameObject::Create("Main Camera");
  cameraObj->tag = "MainCamera";
  // Fifteen tiles high, the level's left edge at the view's left edge.
  auto* camera = cameraObj->AddComponent<Camera>();
  camera->orthographicSize = 7.5f;
  cameraObj->transform().SetPosition({camera->viewWidth() * 0.5f, 7.5f, -10});

  GameObject* heroTemplate = Resources::HasTemplate(kHeroTemplate) ? Resources::Load(kHeroTemplate) : nullptr;
  GameObject* hero = heroTemplate ? Instantiate(heroTemplate) : nullptr;
  if (hero) hero->name = "TavloPlayer";

  GameObject* control = GameObject::Create("GameController");
  auto* gc = control->AddComponent<GameController>();
  control->AddComponent<QuestLevel>();
  auto* hud = control->AddComponent<UIGameController>();
  control->AddComponent<GameData>();
  if (hero) gc->gPlayer = &hero->transform();
  // The older boss's snowman throws copies of this bone.
  if (Resources::HasTemplate("Prefabs/Enemies/bone")) gc->gBone = Resources::Load("Prefabs/Enemies/bone");

  GameObject* canvas = GameObject::Create("PlayCanvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<RectTransform>()->Stretch();

  // The HUD root starts hidden: the mission popup or the start-up path shows it.
  GameObject* gui = FullPanel("GameGUI", canvas, false);
  gc->gGameGUI = gui;
  hud->txtTime = Label("txtTime", gui, "360", {200, 60}, {0.9f, 0.95f});
  hud->txtMission1 = Label("txtMission1", gui, "0", {120, 60}, {0.1f, 0.95f});
  hud->txtMission2 = Label("txtMission2", gui, "0", {120, 60}, {0.25f, 0.95f});
  hud->txtCoin = Label("txtCoin", gui, "0", {160, 60}, {0.45f, 0.95f});
  Text* lvl = Label("txtLvlDisplay", gui, "", {300, 60}, {0.5f, 0.85f});
  hud->txtLvlDisplay = lvl;
  Text* hurry = Label("txtHurryUp", gui, "HURRY UP!", {400, 80}, {0.5f, 0.7f}, 48);
  hurry->gameObject()->SetActive(false);
  hud->txtHurryUp = hurry;
  hud->txtTimeDisplay = Label("txtTimeDisplay", gui, "TIME", {200, 40}, {0.9f, 0.9f}, 24);
  // The hurry-up pulse of the time caption.
  hud->txtTimeDisplay->gameObject()->AddComponent<Animator>("fade_ui");
  GameObject* pauseButton = ButtonTo("btnPause", gui, "", control, "CallPauseEvent", {0.955f, 0.8f}, {84, 84});
  Picture("btnPauseIcon", pauseButton, "ui_pause", {56, 56}, {0.5f, 0.5f});
  gui->SetActive(false);

  // "GET READY": it pops up when play begins (scaled time, so it waits behind the mission popup),
  // and its animation's end switches it off; a tap ends it early.
  GameObject* banner = UiObject("PrepareStart", canvas, {620, 190}, {0.5f, 0.6f});
  banner->AddComponent<Image>("ui_panel")->type = Image::Type::Sliced;
  banner->AddComponent<PrepareStart>();
  Label("txtPrepare", banner, "GET READY!", {580, 160}, {0.5f, 0.5f}, 44)->bold = true;
  banner->AddComponent<Button>()->onClick.AddOperation(banner, "PrepareEnded");
  banner->AddComponent<Animator>("prepare_start");
  banner->transform().SetLocalScale({0, 0, 1});
  gc->gPrepareStart = banner;

  // The mission popup: the level, its two missions and the booster choices, on a framed card. The
  // plain content and the offer variant hold one booster row each.
  GameObject* popup = FullPanel("PopupMission", canvas, true);
  auto* pm = popup->AddComponent<PopupMission>();
  GameObject* card = Card("bgPanelmission", popup, {760, 600});
  pm->bgPanelmission = card;
  Label("txtLevelCaption", card, "LEVEL", {200, 56}, {0.42f, 0.9f}, 40)->bold = true;
  pm->txtLevel = Label("txtLevel", card, "", {120, 56}, {0.62f, 0.9f}, 40);
  pm->txtLevel->bold = true;
  Label("txtMissionCaption", card, "MISSIONS", {400, 40}, {0.5f, 0.79f}, 26);
  pm->imgM1 = Picture("imgM1", card, "bee_fly1", {64, 64}, {0.3f, 0.68f});
  pm->txtCoinMission = Label("txtCoinMission", card, "", {140, 56}, {0.42f, 0.68f});
  pm->imgM2 = Picture("imgM2", card, "bee_fly1", {64, 64}, {0.6f, 0.68f});
  pm->txtEnemyMission = Label("txtEnemyMission", card, "", {140, 56}, {0.72f, 0.68f});

  GameObject* plain = UiObject("gMissionOnly", card, {760, 260}, {0.5f, 0.37f});
  Label("txtBoosterCaption", plain, "START WITH A BOOSTER", {600, 36}, {0.5f, 0.9f}, 24);
  BoosterRow(gc, plain, "", 0.38f, gc->tgPow, gc->tgBomb, hud->txtPow, hud->txtBomb);
  pm->gMissionOnly = plain;
  GameObject* offer = UiObject("gHaveSaleOff", card, {760, 260}, {0.5f, 0.37f});
  Text* offerLine = Label("txtOfferCaption", offer, "TOUGH LEVEL? TAKE A BOOSTER!", {620, 40}, {0.5f, 0.9f}, 26);
  offerLine->bold = true;
  offerLine->color = {1, 0.85f, 0.3f, 1};
  BoosterRow(gc, offer, "1", 0.38f, gc->tgPow1, gc->tgBomb1, hud->txtPow1, hud->txtBomb1);
  offer->SetActive(false);
  pm->gHaveSaleOff = offer;
  ButtonTo("btnStartMission", card, "START", control, "ClosePopupMission", {0.5f, 0.1f}, {240, 76});
  popup->SetActive(false);
  gc->panelPopupMission = popup;

  GameObject* pause = FullPanel("PanelPause", canvas, true);
  GameObject* pauseCard = Card("PauseCard", pause, {520, 480});
  Label("txtPaused", pauseCard, "PAUSED", {400, 80}, {0.5f, 0.85f}, 48)->bold = true;
  ButtonTo("btnResume", pauseCard, "RESUME", control, "CallResumeGame", {0.5f, 0.62f});
  pause->SetActive(false);
  gc->panelPause = pause;

  for (auto [name, slot] : {std::pair<const char*, Ref<GameObject>*>{"PanelGameOver", &gc->panelGameOver},
                            {"PanelComplete", &gc->panelComplete},
                            {"PanelSetting", &gc->panelSetting},
                            {"ShopPanel", &gc->gShopPanel},
                            {"PanelLoading", &gc->panelLoading}}) {
    GameObject* p = FullPanel(name, canvas, true);
    p->SetActive(false);
    *slot = p;
  }
  gc->gMapCanvas = canvas;
  // The rest of the HUD and the revive and result panels.
  hud->BuildScreen(gc, canvas);
}

void MainPlayScene::ChooseLevel(int level) {
  // What opening the level map clears, then what choosing a level on it sets.
  Time::timeScale = 1;
  GameData::inSecretMap = false;
  GameData::maxX = GameData::minX = GameData::curMinX = 0;
  GameData::totalBonus = GameData::totalBrick = GameData::totalCoin = GameData::totalEnemy = 0;
  GameData::playerHasSheild = false;
  GameData::shootFireHasRespawn = false;
  GameData::hasUseRevival = false;
  GameData::countToShowAds = 0;
  GameData::isCheckPoint = false;
  EnemyJSon::LoadMissionTable(true);
  GameData::scores = 0;
  GameData::lose_count = 0;
  GameData::itemBombUse = GameData::itemMushUse = 0;
  GameData::startCoin = GameData::GetCoin();
  GameData::totalCoinx2 = 0;
  GameData::level = level;
  EnemyJSon::SetCountersForLevel(level);
  GameData::hasDetectDragon = GameData::hasDetectDropMush = false;
  GameData::canShowPopupMission = true;
  GameUtils::CheckMap(level);
}

Json MainPlayScene::Report() {
  static const char* states[] = {"RUNNING", "GAMEOVER", "NORMAL", "WIN", "MOVE", "PREPARE", "PAUSE"};
  Json r;
  auto gc = GameController::Instance;
  if (gc) {
    r["gameState"] = states[static_cast<int>(gc->gameState)];
    r["realTime"] = gc->realTime;
    r["curLevel"] = gc->curLevel;
  } else {
    r["gameState"] = nullptr;
    r["realTime"] = nullptr;
    r["curLevel"] = nullptr;
  }
  // What is on screen besides the level: the "GET READY" banner, the settings panel, the on-screen
  // controls.
  r["getReady"] = gc && gc->gPrepareStart && gc->gPrepareStart->activeInHierarchy();
  r["settingsOpen"] = gc && gc->panelSetting && gc->panelSetting->activeInHierarchy();
  r["controlsShown"] = OnScreenControls::Shown();
  r["totalM1"] = GameData::totalM1;
  r["totalM2"] = GameData::totalM2;
  Json counted = Json::object();
  if (gc)
    for (auto& [name, n] : gc->missionCounts) counted[name] = n;
  r["missionCounts"] = counted;
  r["typeMap"] = GameData::typeMap;
  r["typeUnderMap"] = GameData::typeUnderMap;
  Json placeholders = Json::object();
  for (auto& [type, n] : LoadTiledEnemy::spawned) placeholders[type] = n;
  r["placeholders"] = placeholders;
  Json blocks = Json::object();
  blocks["bonus"] = 0;
  blocks["hidden"] = 0;
  blocks["brick"] = 0;
  static const char* kinds[] = {"bonus", "hidden", "brick"};
  for (auto& o : Engine::Get().objects()) {
    if (o->isDestroyed() || o->isTemplate()) continue;
    if (auto* g = o->GetComponent<LoadBonusBlocks>())
      blocks[kinds[static_cast<int>(g->objType)]] =
          blocks[kinds[static_cast<int>(g->objType)]].get<int>() + o->transform().childCount();
  }
  r["blocks"] = blocks;
  return r;
}

namespace {

int requestedLevel = 0;
std::string requestedMap;

// --level and --map start the same way; the level is 1 when only a map is given.
void StartRequestedLevel() {
  const int level = requestedLevel > 0 ? requestedLevel : 1;
  LevelMap::SetMapOverride(level, requestedMap);
  MainPlayScene::ChooseLevel(level);
  // Through the loading screen, as the level map does; its own load of the main menu is then ignored.
  if (auto* loading = LoadingScene::THIS.get())
    loading->LoadSene("mainPlay");
  else
    SceneManager::LoadScene("mainPlay");
}

struct Registrar {
  Registrar() {
    // Registered unconditionally: this builder replaces any empty shell of the same name.
    SceneManager::RegisterScene("mainPlay", MainPlayScene::Build, 3);
    SceneManager::RegisterAlias("MainPlay", "mainPlay");
    Runner::DeclareOption({"--level", "N", "start the play screen on level N, as if it was chosen on the level map",
                           [](const std::string& v) {
                             int n = 0;
                             if (!LoadTiledEnemy::ParseWholeNumber(v, n) || n < 1 || n > GameData::maxLevel)
                               return std::string("--level needs a level number from 1 to 70");
                             requestedLevel = n;
                             Runner::AddStartHook("level", StartRequestedLevel);
                             return std::string();
                           }});
    Runner::DeclareOption({"--map", "FILE.tmj",
                           "play this Tiled map in place of the shipped map of the --level level (default 1), "
                           "with every rule of that level",
                           [](const std::string& v) {
                             if (v.empty()) return std::string("--map needs a map file");
                             requestedMap = v;
                             Runner::AddStartHook("level", StartRequestedLevel);
                             return std::string();
                           }});
    Runner::AddReportSection("play", MainPlayScene::Report);
  }
} registrar;

}  // namespace

}  // namespace tavlo
