/*
 * Runs the main menu and builds its scene in code. BuildScene creates the canvas, the panels and
 * the ButtonMenu component, fills in the component's references, and binds buttons to its methods
 * by name. OnEnable subscribes to the ad and shop events and OnDisable removes those handlers by
 * the tokens kept in between. Coins are changed in GameData first, and RefreshCoin then reads the
 * balance back for the label. MenusReport gathers the state of the menus for scripted runs.
 */
#include "screens/ButtonMenu.h"

#include "core/EnemyJSon.h"
#include "core/GameData.h"
#include "core/SoundBase.h"
#include "core/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "screens/MapScroll.h"
#include "screens/MenuWidgets.h"
#include "screens/NoelEvent.h"
#include "screens/PanelShopControl.h"
#include "services/AdmobAds.h"
#include "services/CanvasMoreGame.h"
#include "services/LogEventFireBase.h"
#include "services/VuqScripts.h"
#include "services/platform/StoreLocal.h"

namespace tavlo {

namespace {

// With no SoundBase instance the click is silent and the button still works.
void ClickSound() {
  if (auto* s = SoundBase::Instance.get()) s->PlaySound(s->acButtonClick);
}

// Asked at each call, so an event is logged under the scene that is active at that moment.
std::string Screen() { return SceneManager::GetActiveSceneName(); }

}  // namespace

// ---- lifecycle ----

void ButtonMenu::Start() {
  // The time scale is global, so a value left by another scene would carry over into the menu.
  Time::timeScale = 1;
  GameData::volumeSound = GameData::GetSound(true);
  GameData::volumeMusic = GameData::GetSound(false);
  // The stored volumes go to GameData first and then to the sliders, so closing the settings
  // without moving a slider writes the same values back.
  if (slSound) slSound->SetValue(GameData::volumeSound, false);
  if (slMucis) slMucis->SetValue(GameData::volumeMusic, false);
  // The banner belongs on the menu. (The service layer that would hold the banner networks is not
  // in this build; the advertising component alone decides.)
  if (AdmobAds* ads = AdmobAds::instance_.get()) ads->ShowBanner();
}

void ButtonMenu::OnEnable() {
  // The handlers below capture this Ref and test it, since the objects that call them can outlive
  // the menu.
  Ref<ButtonMenu> self(this);
  // This is a single slot, not a list: assigning it replaces the previous handler, so the menu
  // enabled last gets the call.
  NoelEvent::acClaimCoin = [self] {
    if (self) self->RefreshCoin();
  };
  if (gDailyGift && NoelEvent::GiftDue()) gDailyGift->SetActive(true);
  // The balance may have changed while the menu was disabled, so the label is read afresh on every
  // enable.
  RefreshCoin();
  // Subscribed while enabled, as they are removed when disabled: a menu shown again still hears them.
  rewardToken_ = AdmobAds::OnRewardHandler.Add(
      [self] {
        if (self) self->OnVideoReward();
      },
      this);
  // The service layer tells the menu when it has no video to show.
  if (VuqScripts* vuq = VuqScripts::THIS.get())
    adsFailToken_ = vuq->OnVuqAdsLoadFailHandler.Add(
        [self](VuqScripts::AD_TYPE type, const std::string& message) {
          // The handler is told of other ad types as well; those must not put a message on the
          // menu or log a lost reward.
          if (!self || type != VuqScripts::AD_TYPE::VIDEO) return;
          self->ShowResult(message);
          LogEventFireBase::LogEventRewardAds(false, "Add Coins");
        },
        this);
  // The number the event carries is ignored, because RefreshCoin takes the balance from GameData.
  coinMenuToken_ = PanelShopControl::evBuyCoinMenu.Add(
      [self](int) {
        if (self) self->RefreshCoin();
      },
      this);
  // Undoes CallShowShop: the shop goes off and the main buttons come back. The shop raises the
  // event and leaves the switching to the menu.
  closeShopToken_ = PanelShopControl::evCloseShop.Add(
      [self] {
        if (!self) return;
        LogEventFireBase::LogEventButton(Screen(), "closeShop");
        if (self->gShop) self->gShop->SetActive(false);
        if (self->gGUI) self->gGUI->SetActive(true);
      },
      this);
}

void ButtonMenu::OnDisable() {
  PanelShopControl::evBuyCoinMenu.Remove(coinMenuToken_);
  PanelShopControl::evCloseShop.Remove(closeShopToken_);
  AdmobAds::OnRewardHandler.Remove(rewardToken_);
  coinMenuToken_ = closeShopToken_ = rewardToken_ = 0;
  // The service object is looked up again because it may have gone since OnEnable, and then there
  // is no list to remove from.
  if (VuqScripts* vuq = VuqScripts::THIS.get()) vuq->OnVuqAdsLoadFailHandler.Remove(adsFailToken_);
  adsFailToken_ = 0;
  if (AdmobAds* ads = AdmobAds::instance_.get()) ads->HideBanner();
}

void ButtonMenu::Update() {
  // The phone's back key leaves the game from the main menu; over the more-games panel it is the
  // panel's, which closes.
  if (Input::GetKeyDown(KeyCode::Escape) && !CanvasMoreGame::TakesBackKey()) Engine::Get().Quit();
}

// Shows the stored balance and keeps no count of its own, so callers must change GameData before
// calling this.
void ButtonMenu::RefreshCoin() {
  if (txtCoin) txtCoin->text = GameData::RECoin(GameData::GetCoin());
}

// The label is built inactive, so setting the text alone would show nothing.
void ButtonMenu::ShowResult(const std::string& text) {
  if (!txtResult) return;
  txtResult->text = text;
  txtResult->gameObject()->SetActive(true);
}

// ---- buttons ----

void ButtonMenu::ButtonPlay() {
  // Logged before the load is requested, so the event carries the menu's scene name and not the
  // map's.
  LogEventFireBase::LogEventButton(Screen(), "Button_Play");
  if (gGUI) gGUI->SetActive(false);
  SceneManager::LoadScene("mapMenu");
}

void ButtonMenu::ButtonSetting() {
  LogEventFireBase::LogEventButton(Screen(), "Button_Setting");
  ClickSound();
  if (gGUI) gGUI->SetActive(false);
  if (gPanelSetting) gPanelSetting->SetActive(true);
}

void ButtonMenu::ClosePanelSetting() {
  LogEventFireBase::LogEventButton(Screen(), "Button_CloseSetting");
  if (gPanelSetting) gPanelSetting->SetActive(false);
  if (gGUI) gGUI->SetActive(true);
  // The sliders are read back here and nowhere else in this class, so a moved slider reaches
  // GameData when the panel is closed. A missing slider leaves its volume as it was.
  if (slMucis) GameData::volumeMusic = slMucis->value();
  if (slSound) GameData::volumeSound = slSound->value();
  // The order of the arguments matters: volumeSound first, volumeMusic second.
  GameData::SaveSound(GameData::volumeSound, GameData::volumeMusic);
}

void ButtonMenu::CallShowShop() {
  LogEventFireBase::LogEventButton(Screen(), "showShop");
  if (gShop) gShop->SetActive(true);
  if (gGUI) gGUI->SetActive(false);
}

void ButtonMenu::CallShowVideo() {
  LogEventFireBase::LogEventButton(Screen(), "Button_WatchVideo");
  // The advertising component, its reward object and a loaded video are all needed; if one is
  // missing the player gets the kNoVideo text. No coins are given here: they come through
  // OnRewardHandler, which calls OnVideoReward.
  AdmobAds* ads = AdmobAds::instance_.get();
  if (ads && ads->reward && ads->IsRewardedLoaded())
    ads->ShowReward();
  else
    ShowResult(kNoVideo);
}

// A second operation name for the same action, so a button bound to either name behaves alike.
void ButtonMenu::ShowRewardedAd() { CallShowVideo(); }

void ButtonMenu::ShowMoreGame() {
  if (VuqScripts* vuq = VuqScripts::THIS.get())
    vuq->ShowMoreGame();
  else
    Log::Error("menu: the service object is missing; no more-games panel");
}

void ButtonMenu::ButtonQuit() {
  ClickSound();
  Engine::Get().Quit();
}

void ButtonMenu::OnVideoReward() {
  // SetCoin takes the amount to add, not the new balance: a player with 120 coins ends with 170.
  // It has to run before RefreshCoin, or the label would show the old balance.
  GameData::SetCoin(kVideoCoins);
  RefreshCoin();
  ShowResult(kVideoReward);
  GameData::SetCoinAddReward(kVideoCoins);
  LogEventFireBase::LogEventRewardAds(true, "Add Coins");
  // The logged amount is read back from GameData after the line above has updated it, so it is not
  // simply kVideoCoins.
  LogEventFireBase::LogEarnVirtualCurrency(GameData::GetCoinAddReward(), "reward");
}

void ButtonMenu::ReadMission() {
  auto text = Resources::LoadText("Mission");
  if (!text) {
    Log::Error("menu: no mission table");
    return;
  }
  // Each entry is copied into a LevelMission just for its log line; nothing is kept, so the menu's
  // state does not change.
  EnemyJSon::Table table = EnemyJSon::Parse(*text);
  for (auto& [level, e] : table.entries) {
    LevelMission m{e.level, e.nameM1, e.quantityM1, e.nameM2, e.quantityM2};
    Log::Error(Log::Cat(m.level, " vs ", m.nameM1, " vs ", m.quantityM1, " vs ", m.nameM2, " vs ", m.quantityM2));
  }
}

// BuildScene binds buttons by these names as plain strings. Renaming a method means changing its
// registration and the matching string together, since the compiler does not compare them.
TAVLO_OPERATION(ButtonMenu, ButtonPlay);
TAVLO_OPERATION(ButtonMenu, ButtonSetting);
TAVLO_OPERATION(ButtonMenu, ClosePanelSetting);
TAVLO_OPERATION(ButtonMenu, CallShowShop);
TAVLO_OPERATION(ButtonMenu, CallShowVideo);
TAVLO_OPERATION(ButtonMenu, ShowRewardedAd);
TAVLO_OPERATION(ButtonMenu, ShowMoreGame);
TAVLO_OPERATION(ButtonMenu, ButtonQuit);

// ---- the screen ----

void ButtonMenu::BuildScene() {
  using namespace widgets;
  GameObject* cameraObj = GameObject::Create("Main Camera");
  cameraObj->tag = "MainCamera";
  cameraObj->AddComponent<Camera>()->orthographicSize = 7.5f;
  cameraObj->transform().SetPosition({0, 0, -10});

  GameObject* canvas = GameObject::Create("MenuCanvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<RectTransform>()->Stretch();

  // This object is not a child of the canvas or of MenuGUI, so hiding the main buttons leaves the
  // component enabled and its subscriptions in place while the shop or the settings are open.
  GameObject* menuObj = GameObject::Create("ButtonMenu");
  auto* menu = menuObj->AddComponent<ButtonMenu>();
  // The sound manager shares the menu's object because the four sound switches below send their
  // operations to menuObj, and ButtonMenu registers none of those names.
  auto* sound = menuObj->AddComponent<SoundManager>();
  sound->audioSource = menuObj->AddComponent<AudioSource>();

  Picture("MenuBackground", canvas, "menu_background", {0, 0}, {1280, 720});
  Picture("MenuTitle", canvas, "menu_title", {0, 170}, {720, 240});

  // The coin bar hangs on the canvas and not on MenuGUI, so it stays active when the main buttons
  // are hidden.
  GameObject* coinBar = Picture("CoinBar", canvas, "menu_coinbar", {-490, 310}, {260, 70}, true);
  Picture("CoinIcon", coinBar, "ui_coin", {-90, 0}, {48, 48});
  menu->txtCoin = Label("txtCoin", coinBar, "0", {25, 0}, {170, 60}, 34);

  // The main buttons sit under this one node, so a single SetActive call hides or shows them
  // together.
  GameObject* gui = Node("MenuGUI", canvas, {0, 0}, {1280, 720});
  menu->gGUI = gui;
  OperationButton("ButtonPlay", gui, "ui_button", {0, -40}, {320, 110}, "PLAY", menuObj, "ButtonPlay", 48);
  OperationButton("ButtonSetting", gui, "ui_button_blue", {-345, -190}, {210, 90}, "SETTINGS", menuObj, "ButtonSetting",
                  26);
  OperationButton("CallShowShop", gui, "ui_button_orange", {-115, -190}, {210, 90}, "SHOP", menuObj, "CallShowShop");
  GameObject* video =
      OperationButton("CallShowVideo", gui, "ui_button_orange", {115, -190}, {210, 90}, "", menuObj, "CallShowVideo");
  Picture("CallShowVideoIcon", video, "menu_video", {-55, 0}, {56, 56});
  // This caption and kVideoReward spell out the 50 separately from kVideoCoins; a change of the
  // amount has to touch all three.
  Label("CallShowVideoCaption", video, "+50", {35, 0}, {110, 60}, 32);
  OperationButton("ShowMoreGame", gui, "ui_button_blue", {345, -190}, {210, 90}, "MORE GAMES", menuObj, "ShowMoreGame",
                  24);
  OperationButton("ButtonQuit", gui, "ui_button_red", {560, 310}, {140, 64}, "QUIT", menuObj, "ButtonQuit", 28);

  Text* result = Label("txtResult", canvas, "", {0, -285}, {900, 80}, 30, ColorFromHex(0xfff3b8));
  result->gameObject()->SetActive(false);
  menu->txtResult = result;

  // Settings: the two volumes and the two switches.
  GameObject* settings = ModalPanel("PanelSetting", canvas);
  GameObject* card = Picture("SettingCard", settings, "ui_panel", {0, 0}, {760, 480}, true);
  Label("SettingTitle", card, "SETTINGS", {0, 185}, {500, 70}, 44)->bold = true;
  // Builds one volume row at height y: a label, a bar, a fill stretched over the bar and a knob.
  // The Slider sits on the bar and is given the fill and the knob as its moving parts.
  auto slider = [&](const std::string& name, float y, const std::string& caption) {
    Label(name + "Label", card, caption, {-250, y}, {200, 50}, 30);
    GameObject* bar = Node(name, card, {20, y}, {320, 28});
    auto* img = bar->AddComponent<Image>("ui_slider_bar");
    img->type = Image::Type::Sliced;
    GameObject* fill = Node(name + "Fill", bar, {0, 0}, {320, 28});
    fill->GetComponent<RectTransform>()->Stretch();
    auto* fillImg = fill->AddComponent<Image>("ui_slider_fill");
    fillImg->type = Image::Type::Filled;
    // The fill covers the bar, so it must let touches through to the bar that holds the Slider.
    fillImg->raycastTarget = false;
    GameObject* knob = Picture(name + "Knob", bar, "ui_slider_knob", {0, 0}, {44, 44});
    auto* s = bar->AddComponent<Slider>();
    s->fill = fill;
    s->handle = knob;
    return s;
  };
  // The heights 75 and -35 are repeated by the switches below, which keeps each pair of switches
  // on the row of its slider.
  menu->slSound = slider("slSound", 75, "Music");
  menu->slMucis = slider("slMucis", -35, "Effects");
  auto toggle = [&](const std::string& name, float y, const std::string& sprite) {
    // The name serves twice, as the object's name and as the operation the press calls.
    GameObject* b = OperationButton(name, card, sprite, {265, y}, {120, 64}, "", menuObj, name);
    // The search from position 0 tests just the start of the name. "OnSound" begins with "On" and
    // is captioned OFF, the present state; "OffSound" does not and is captioned ON.
    Label(name + "Caption", b, name.rfind("On", 0) == 0 ? "OFF" : "ON", {0, 0}, {110, 56}, 26);
    return b;
  };
  // The button shown while a sound is on turns it off, and the other way round.
  sound->btnOnSound = toggle("OffSound", 75, "ui_button");
  sound->btnOffSound = toggle("OnSound", 75, "ui_button_grey");
  sound->btnOnEffect = toggle("OffEffect", -35, "ui_button");
  sound->btnOffEffect = toggle("OnEffect", -35, "ui_button_grey");
  // Both switches of a pair occupy the same spot, so one of them has to be hidden. The screen
  // starts with the two that read ON.
  sound->btnOffSound->SetActive(false);
  sound->btnOffEffect->SetActive(false);
  OperationButton("ClosePanelSetting", card, "ui_button", {0, -170}, {220, 80}, "OK", menuObj, "ClosePanelSetting");
  settings->SetActive(false);
  menu->gPanelSetting = settings;

  // The holiday gift.
  GameObject* gift = ModalPanel("PanelDailyGift", canvas);
  auto* noel = gift->AddComponent<NoelEvent>();
  GameObject* giftCard = Picture("GiftCard", gift, "ui_panel", {0, 0}, {700, 460}, true);
  Label("GiftTitle", giftCard, "Holiday gift!", {0, 170}, {600, 70}, 44)->bold = true;
  Picture("GiftBox", giftCard, "menu_gift", {0, 50}, {128, 128});
  Label("GiftContents", giftCard, "500 coins, 2 bombs and 3 powers", {0, -55}, {640, 50}, 30);
  GameObject* claim = ButtonBox("ClaimButton", giftCard, "ui_button_orange", {0, -150}, {240, 80}, "CLAIM", nullptr);
  // The press goes to the gift panel, which carries NoelEvent, and not to menuObj like the other
  // buttons built here. "ClaimButton" is both the object name and the operation name.
  claim->GetComponent<Button>()->onClick.AddOperation(gift, "ClaimButton");
  (void)noel;
  // Built hidden; OnEnable opens it when a gift is due.
  gift->SetActive(false);
  menu->gDailyGift = gift;

  PanelShopControl* shop = PanelShopControl::Build(canvas, nullptr);
  menu->gShop = shop->gameObject();
}

namespace {

// What a scripted run needs to see of the menus: the gift window, the shop and its last notice, the
// map's page, and the store stand-in's dialog.
Json MenusReport() {
  Json j = Json::object();
  // NoelEvent sits on the gift panel itself and this search skips inactive objects, so finding it
  // means the window is showing.
  NoelEvent* gift = GameObject::FindObjectOfType<NoelEvent>();
  j["giftShown"] = gift != nullptr;
  PanelShopControl* shop = GameObject::FindObjectOfType<PanelShopControl>();
  j["shopOpen"] = shop != nullptr;
  // The first search finds an open shop; this one includes inactive objects, so the last notice
  // can still be read after the shop has closed.
  if (!shop) shop = GameObject::FindObjectOfType<PanelShopControl>(true);
  // The notice's own flag is tested because inside a closed shop it would not count as active in
  // the hierarchy.
  if (shop && shop->txtResult && shop->txtResult->gameObject()->activeSelf())
    j["shopResult"] = shop->txtResult->text;
  else
    j["shopResult"] = nullptr;
  j["mapPage"] = GameData::mapScrollIndex;
  MapScroll* map = GameObject::FindObjectOfType<MapScroll>();
  // Unlike the shop's notice, this one must be active in the hierarchy, so a notice on a hidden
  // map page reports null.
  j["levelNotice"] = map && map->panelLevelNotice && map->panelLevelNotice->activeInHierarchy() && map->txtLevelNotice
                         ? Json(map->txtLevelNotice->text)
                         : Json(nullptr);
  StoreLocal& store = StoreLocal::Instance();
  auto pending = store.pendingProduct();
  // The product id while a purchase waits in the dialog, otherwise null.
  j["storeDialog"] = pending ? Json(*pending) : Json(nullptr);
  j["storeCompleted"] = store.completedCount();
  j["storeFailed"] = store.failedCount();
  return j;
}

// The constructor of this static object registers the scene during program start, so "mainMenu"
// can be loaded by name without anyone calling into this code.
struct Registrar {
  Registrar() { SceneManager::RegisterScene("mainMenu", ButtonMenu::BuildScene, 1); }
} registrar;

// Registered the same way, under the key "menus".
RunnerReportRegistrar menusReport("menus", MenusReport);

}  // namespace

}  // namespace tavlo
