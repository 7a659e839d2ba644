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

// A button that calls an operation of the controller object by name.
GameObject* ButtonTo(const std::string& name, GameObject* parent, const std::string& caption, GameObject* target,
                     const std::string& operation, Vector2 anchor) {
  GameObject* g = UiObject(name, parent, {260, 80}, anchor);
  g->AddComponent<Image>("ui_button");
  g->AddComponent<Button>()->onClick.AddOperation(target, operation);
  Label(name + " caption", g, caption, {260, 80}, {0.5f, 0.5f}, 30);
  return g;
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
  ButtonTo("btnPause", gui, "II", control, "CallPauseEvent", {0.95f, 0.8f});
  gui->SetActive(false);

  GameObject* banner = UiObject("PrepareStart", canvas, {600, 160}, {0.5f, 0.6f});
  banner->AddComponent<PrepareStart>();
  Label("txtPrepare", banner, "GET READY!", {600, 160}, {0.5f, 0.5f}, 48);
  banner->SetActive(false);
  gc->gPrepareStart = banner;

  GameObject* popup = FullPanel("PopupMission", canvas, true);
  auto* pm = popup->AddComponent<PopupMission>();
  pm->txtLevel = Label("txtLevel", popup, "", {400, 60}, {0.5f, 0.75f}, 40);
  pm->txtCoinMission = Label("txtCoinMission", popup, "", {200, 60}, {0.4f, 0.55f});
  pm->txtEnemyMission = Label("txtEnemyMission", popup, "", {200, 60}, {0.6f, 0.55f});
  ButtonTo("btnStartMission", popup, "START", control, "ClosePopupMission", {0.5f, 0.3f});
  popup->SetActive(false);
  gc->panelPopupMission = popup;

  GameObject* pause = FullPanel("PanelPause", canvas, true);
  Label("txtPaused", pause, "PAUSED", {400, 80}, {0.5f, 0.7f}, 48);
  ButtonTo("btnResume", pause, "RESUME", control, "CallResumeGame", {0.5f, 0.45f});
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
  r["totalM1"] = GameData::totalM1;
  r["totalM2"] = GameData::totalM2;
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
