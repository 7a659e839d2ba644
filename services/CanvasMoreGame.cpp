/*
 * Builds a hidden canvas of house adverts in code, with a full-size interstitial, a portrait and a
 * landscape list of other games and a bottom banner, and handles closing it. Templates are
 * registered during static initialisation, and their lambdas build the objects when a template is
 * used. Close buttons and the Escape key both end in CloseMoreGame, which hides the panels and
 * then the canvas. A static frame number shared through TakesBackKey tells other code that this
 * canvas has used the back key.
 */
#include "services/CanvasMoreGame.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/Colors.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/GameItem.h"
#include "services/MoreGameController.h"
#include "services/ResizeBanner.h"
#include "services/VuqData.h"
#include "services/VuqInitAds.h"
#include "services/VuqScripts.h"
#include "services/platform/OverlayWidgets.h"

namespace tavlo {

namespace {
using overlay::Box;
using overlay::Label;

// The click is bound by name, so op must match an operation registered for a component on target.
GameObject* CloseButton(const std::string& name, GameObject* parent, Vector2 pos, GameObject* target,
                        const std::string& op) {
  GameObject* b = Box(name, parent, pos, {180, 70}, ColorFromHex(0xb0413a));
  b->AddComponent<Button>()->onClick.AddOperation(target, op);
  Label(name + "Text", b, {0, 0}, {170, 60}, "Close", 30);
  return b;
}

// The close button sits at the top right, clear of the bottom banner.
GameObject* ListPanel(const std::string& name, GameObject* canvas, Vector2 pos, Vector2 size,
                      const std::string& tileTemplate) {
  GameObject* panel = Box(name, canvas, pos, size, ColorFromHex(0x1d2b45));
  panel->AddComponent<Panel>();  // modal: the screen under it takes no taps
  Label(name + "Title", panel, {0, size.y / 2 - 45}, {size.x - 40, 60}, "MORE GAMES", 40)->bold = true;
  GameObject* list = GameObject::Create(name + "List", panel);
  list->AddComponent<RectTransform>(Vector2{size.x - 40, size.y - 200});
  auto* ctl = list->AddComponent<MoreGameController>();
  ctl->gItem = Resources::Load(tileTemplate);
  ctl->gMoreGameCanvas = canvas;
  // The offsets keep the 180x70 button inside the corner: on the 700x1100 panel its centre is
  // (240, 505), leaving 20 units to the right edge and 10 to the top.
  CloseButton("CloseMoreGame", panel, {size.x / 2 - 110, size.y / 2 - 45}, canvas, "CloseMoreGame");
  panel->SetActive(false);
  return panel;
}

struct Templates {
  Templates() {
    CanvasMoreGame::RegisterTemplates();
    Engine::Get().AddSystem(FramePhase::Reset, "canvas more game reset", [] { CanvasMoreGame::ResetState(); });
  }
} templates;
}  // namespace

void CanvasMoreGame::RegisterTemplates() {
  Resources::RegisterTemplate("Services/MoreGameItem", [](GameObject* root) {
    root->AddComponent<RectTransform>(Vector2{240, 210});
    root->transform().SetLocalPosition({-390, 60, 0});
    root->AddComponent<Image>()->color = ColorFromHex(0x2d4373);
    root->AddComponent<GameItem>();
    root->AddComponent<Button>()->onClick.AddOperation(root, "OpenURL");
    GameObject* pic = Box("Picture", root, {0, 20}, {150, 150}, Color::white());
    // The picture ignores raycasts so that a tap on it reaches the tile's own image and button.
    pic->GetComponent<Image>()->raycastTarget = false;
    Box("Frame", root, {0, -75}, {230, 4}, ColorFromHex(0x6b7fa8))->GetComponent<Image>()->raycastTarget = false;
    Label("Title", root, {0, -90}, {230, 36}, "", 22);
  });
  Resources::RegisterTemplate(VuqInitAds::kServiceTemplate, [](GameObject* root) {
    auto* vuq = root->AddComponent<VuqScripts>();
    GameObject* canvas = GameObject::Create("CanvasMoreGame", root);
    canvas->AddComponent<Canvas>()->sortingOrder = 850;  // over the screens, under the SDK's own screens
    canvas->AddComponent<RectTransform>()->Stretch();
    canvas->AddComponent<CanvasMoreGame>();
    GameObject* shade = GameObject::Create("HouseShade", canvas);
    shade->AddComponent<RectTransform>()->Stretch();
    shade->AddComponent<Image>("ui_shade");
    GameObject* inter = Box("HouseInterstitial", canvas, {0, 0}, {900, 600}, ColorFromHex(0x1d2b45));
    inter->AddComponent<Panel>();
    Label("HouseInterstitialText", inter, {0, 60}, {860, 120}, "Our other games", 44);
    CloseButton("CloseInterstitial", inter, {340, 255}, canvas, "CloseInterstitial");
    inter->SetActive(false);
    // Creation order matters from the shade to the banner, because CloseMoreGame picks the panels
    // by child index.
    ListPanel("MoreGamePortrait", canvas, {0, 0}, {700, 1100}, "Services/MoreGameItem");
    ListPanel("MoreGameLandscape", canvas, {0, 50}, {1180, 580}, "Services/MoreGameItem");
    GameObject* banner = Box("HouseBanner", canvas, {640, 50}, {1000, 100}, ColorFromHex(0x2d4373));
    auto* rt = banner->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    banner->AddComponent<ResizeBanner>();
    Label("HouseBannerText", banner, {0, 0}, {900, 60}, "Play our other games", 30);
    banner->SetActive(false);
    canvas->SetActive(false);
    // The canvas starts inactive, so the service component keeps a direct reference through which
    // it can be reached.
    vuq->gCanvasMoreGame = canvas;
  });
}

void CanvasMoreGame::OnEnable() {
  if (VuqData::isPortrait) {
    scaleX = 800;
    scaleY = 1280;
  } else {
    scaleX = 1280;
    scaleY = 800;
  }
}

void CanvasMoreGame::Update() {
  if (Input::GetKeyDown(KeyCode::Escape)) {
    // The frame is recorded because closing deactivates the canvas, and a later back key check in
    // the same frame would no longer find it active.
    backKeyFrame_ = Time::frameCount;
    CloseMoreGame();
    CloseInterstitial();
  }
}

bool CanvasMoreGame::TakesBackKey() {
  return backKeyFrame_ == Time::frameCount || GameObject::FindObjectOfType<CanvasMoreGame>() != nullptr;
}

// No frame is numbered -1, so a key press from before the reset cannot match a frame after it.
void CanvasMoreGame::ResetState() { backKeyFrame_ = -1; }

void CanvasMoreGame::CloseMoreGame() {
  auto& children = transform().children();
  // Indices 1 to 3 are the interstitial and the two lists; the shade at 0 and the banner at 4 keep
  // their own active state and disappear only with the canvas. The size check covers a canvas with
  // fewer children.
  for (size_t i = 1; i <= 3 && i < children.size(); ++i) children[i]->gameObject()->SetActive(false);
  gameObject()->SetActive(false);
}

void CanvasMoreGame::CloseInterstitial() { CloseMoreGame(); }

TAVLO_OPERATION(CanvasMoreGame, CloseMoreGame);
TAVLO_OPERATION(CanvasMoreGame, CloseInterstitial);

}  // namespace tavlo
