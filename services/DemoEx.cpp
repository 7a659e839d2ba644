/*
 * Builds a developer scene for trying the service layer by hand and acts on the entry chosen in
 * its menu. BuildScene lays out the widgets and stores references to them in the component. The
 * numbered buttons only change the drop-down's value; the Run button then calls
 * CallDropDownAction, which reads that value and makes the matching call. The service object has
 * to exist when Start runs, or no event handlers are added.
 */
#include "services/DemoEx.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Colors.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/FBLogin.h"
#include "services/VuqJson.h"
#include "services/VuqKeyID.h"
#include "services/VuqScripts.h"
#include "services/WWTimeOut.h"
#include "services/platform/OverlayWidgets.h"
#include "services/platform/Platform.h"

namespace tavlo {

void DemoEx::Start() {
  VuqScripts* vuq = VuqScripts::THIS.get();
  if (!vuq) {
    Log::Error("demo: no service object");
    return;
  }
  // The handlers only write to the log: a bonus reported here credits nothing to the player. Add
  // returns a token, which is what Remove needs later.
  bonusToken_ = vuq->OnVuqBonusHandler.Add([] { Log::Info("Add coin/diamond for user here"); }, this);
  failToken_ = vuq->OnVuqAdsLoadFailHandler.Add([](VuqScripts::AD_TYPE, const std::string&) {}, this);
  remoteToken_ = vuq->OnVuqRemoteCfHandler.Add(
      [](const Bonus& b) { Log::Info("---Vuq Earn---: " + b.GetKey() + " vs " + b.GetValue()); }, this);
}

// The service object is looked up afresh instead of being kept from Start, since it may be gone by
// the time this screen is switched off.
void DemoEx::OnDisable() {
  if (VuqScripts* vuq = VuqScripts::THIS.get()) {
    vuq->OnVuqBonusHandler.Remove(bonusToken_);
    vuq->OnVuqRemoteCfHandler.Remove(remoteToken_);
  }
}

void DemoEx::Update() {
  if (txtDisplay) txtDisplay->text = VuqKeyID::textDisplay;
}

void DemoEx::LogAdsFail(const std::string& message) { Log::Info("---VuqAds---: " + message); }

// The case numbers are positions in the options list that BuildScene fills, so inserting or
// reordering an option means renumbering here. For example, "More games" is the twelfth entry and
// therefore case 11. A value outside 0 to 14 does nothing.
void DemoEx::CallDropDownAction() {
  VuqScripts* vuq = VuqScripts::THIS.get();
  if (!vuq || !dropDownMenu) return;
  // Replaces the service object's canvas only when this screen has one of its own; otherwise the
  // service keeps the canvas it already holds.
  auto useCanvas = [&] {
    if (gCanvasMoreGame) vuq->gCanvasMoreGame = gCanvasMoreGame;
  };
  switch (dropDownMenu->value()) {
    case 0:
      vuq->ShowBanner();
      Platform::Analytics().LogEvent("view_item", {});
      break;
    case 1:
      vuq->HideBanner();
      Log::Info("Hidebanner");
      break;
    case 2:
    case 8:
      vuq->ShowInterstitial();
      break;
    case 3:
      vuq->ShowVideoReward();
      break;
    case 4:
      FBLogin::GetInstace().PromptForFBLogin(nullptr);
      break;
    case 5:
      FBLogin::ShareFeedFB();
      break;
    case 6:
      FBLogin::CallFBInviteFriend();
      break;
    // Shows the same banner as case 0 but sends no analytics event.
    case 7:
      vuq->ShowBanner();
      break;
    case 9:
      FBLogin::CallLogAppEvent();
      break;
    case 10:
      vuq->ShowTesmoVideo();
      break;
    case 11:
      useCanvas();
      vuq->ShowMoreGame();
      break;
    case 12:
      if (gBanner) gBanner->SetActive(true);
      break;
    case 13:
      if (gBanner) gBanner->SetActive(false);
      break;
    case 14:
      useCanvas();
      vuq->ShowMyInterstitial();
      break;
    default:
      break;
  }
}

void DemoEx::CallNextScene() { SceneManager::LoadSceneAsync(SceneManager::NameOfIndex(1)); }

// BuildScene binds its buttons to these two methods by name, as strings, so a rename has to be
// made in both places.
TAVLO_OPERATION(DemoEx, CallDropDownAction);
TAVLO_OPERATION(DemoEx, CallNextScene);

void DemoEx::BuildScene() {
  using overlay::Box;
  using overlay::Label;
  GameObject* canvas = overlay::ScreenCanvas("DemoCanvas");
  // The backdrop covers the whole screen, so it is taken out of hit testing to keep it from
  // catching presses.
  Box("DemoBackground", canvas, {0, 0}, {1280, 720}, ColorFromHex(0x20242c))->GetComponent<Image>()->raycastTarget =
      false;
  GameObject* host = GameObject::Create("DemoEx");
  auto* demo = host->AddComponent<DemoEx>();
  host->AddComponent<WWTimeOut>();
  host->AddComponent<VuqJson>();
  Label("DemoTitle", canvas, {0, 310}, {1000, 60}, "Service demo", 40)->bold = true;
  demo->txtDisplay = Label("txtDisplay", canvas, {0, 250}, {1000, 50}, "", 26);

  GameObject* dd = Box("DemoDropDown", canvas, {-200, 150}, {520, 60}, ColorFromHex(0x3a4660));
  auto* drop = dd->AddComponent<Dropdown>();
  drop->options = {"Show banner",          "Hide banner",     "Interstitial",        "Rewarded video",
                   "Facebook login",       "Share",           "Invite friends",      "Banner (again)",
                   "Interstitial (again)", "App event",       "Other network video", "More games",
                   "Demo banner on",       "Demo banner off", "House interstitial"};
  drop->captionText = Label("DemoDropDownCaption", dd, {0, 0}, {500, 56}, drop->options[0], 26);
  demo->dropDownMenu = drop;
  for (int i = 0; i < static_cast<int>(drop->options.size()); ++i) {
    // Eight buttons to a row, using integer division for the row. Option 9 falls in column 1 of
    // row 1, at x = -560 + 150 = -410 and y = -120 - 70 = -190.
    GameObject* pick = Box("DemoOption" + std::to_string(i), canvas, {-560 + (i % 8) * 150.f, -120 - (i / 8) * 70.f},
                           {140, 60}, ColorFromHex(0x2d4373));
    // The listener holds a Ref, not the raw pointer, so that a press after the drop-down is
    // destroyed is ignored.
    Ref<Dropdown> d = drop;
    pick->AddComponent<Button>()->onClick.AddListener([d, i] {
      if (d) d->SetValue(i);
    });
    Label("DemoOptionText" + std::to_string(i), pick, {0, 0}, {136, 56}, std::to_string(i), 24);
  }
  GameObject* run = Box("CallDropDownAction", canvas, {250, 150}, {260, 60}, ColorFromHex(0x3f9b45));
  run->AddComponent<Button>()->onClick.AddOperation(host, "CallDropDownAction");
  Label("CallDropDownActionText", run, {0, 0}, {250, 56}, "Run", 28);
  GameObject* next = Box("CallNextScene", canvas, {250, 60}, {260, 60}, ColorFromHex(0x6b6b6b));
  next->AddComponent<Button>()->onClick.AddOperation(host, "CallNextScene");
  Label("CallNextSceneText", next, {0, 0}, {250, 56}, "Next scene", 28);
  GameObject* banner = Box("DemoBanner", canvas, {0, -320}, {800, 70}, ColorFromHex(0xb07040));
  Label("DemoBannerText", banner, {0, 0}, {780, 60}, "demo banner", 26);
  // Hidden at first; options 12 and 13 switch it on and off through gBanner.
  banner->SetActive(false);
  demo->gBanner = banner;
}

namespace {
// Constructing this static object registers the scene before main runs, so nothing has to call
// into this code for the scene name to be known.
struct Scene {
  Scene() { SceneManager::RegisterScene(DemoEx::kScene, DemoEx::BuildScene); }
} scene;
}  // namespace

}  // namespace tavlo
