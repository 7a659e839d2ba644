/*
 * Builds the advert widgets once in code, then redraws them from the local ads network's state.
 * Ensure creates the object tree, fills in the component's references and refreshes it at once;
 * after that Update repeats the refresh each frame. Control flows back only through the close
 * button, which calls the network and lets a later refresh hide the panel.
 */
#include "services/platform/AdOverlay.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Colors.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/platform/LocalAdsNetwork.h"
#include "services/platform/OverlayWidgets.h"

namespace tavlo {

namespace {

using overlay::Box;
using overlay::Label;

}  // namespace

void AdOverlay::Ensure() {
  // Repeated calls are harmless: while instance is set, no second canvas is built.
  if (instance) return;
  GameObject* root = GameObject::Create("AdOverlay");
  root->AddComponent<Canvas>()->sortingOrder = 1000;  // over every screen
  DontDestroyOnLoad(root);

  // The standard banner, at the bottom of the reference image.
  GameObject* banner = Box("AdBanner", root, {0, -360 + 45}, {640, 90}, ColorFromHex(0x2a5d9f));
  // The strip's image takes no pointer hits, so it does not block what lies under it.
  banner->GetComponent<Image>()->raycastTarget = false;
  Label("AdBannerText", banner, {0, 0}, {620, 80}, "Advert  -  Tavlo test banner", 28);

  GameObject* full = Box("AdFullScreen", root, {0, 0}, {1280, 720}, ColorFromHex(0x101820, 0.96f));
  full->transform().SetLocalPosition({0, 0, 10});
  full->AddComponent<Panel>();
  Box("AdCard", full, {0, 20}, {760, 440}, ColorFromHex(0x1f3b5c));
  Text* title = Label("AdTitle", full, {0, 150}, {720, 80}, "Advert", 48);
  title->bold = true;
  Label("AdBody", full, {0, 50}, {720, 80}, "A local stand-in advert", 30);
  Text* countdown = Label("AdCountdown", full, {0, -40}, {720, 70}, "", 34);
  GameObject* close = Box("AdClose", full, {0, -150}, {240, 80}, ColorFromHex(0xd9822b));
  close->AddComponent<Button>()->onClick.AddListener([] { LocalAdsNetwork::Instance().CloseAd(); });
  Text* closeLabel = Label("AdCloseText", close, {0, 0}, {220, 70}, "Close", 32);

  auto* overlay = root->AddComponent<AdOverlay>();
  overlay->banner = banner;
  overlay->fullScreen = full;
  overlay->title = title;
  overlay->countdown = countdown;
  overlay->closeButton = close;
  overlay->closeLabel = closeLabel;
  instance = overlay;
  // Without this first refresh both adverts would stay active as built until the next Update.
  overlay->Refresh();
}

void AdOverlay::Update() { Refresh(); }

void AdOverlay::Refresh() {
  const LocalAdsNetwork& net = LocalAdsNetwork::Instance();
  using Kind = LocalAdsNetwork::Kind;
  auto kind = net.showingKind();
  // The banner gives way while a full-screen advert is up and returns afterwards if the network
  // still wants it visible.
  if (banner) banner->SetActive(net.bannerVisible() && !kind);
  if (!fullScreen) return;
  fullScreen->SetActive(kind.has_value());
  if (!kind) return;
  bool video = *kind == Kind::Rewarded;
  if (title) title->text = video ? "Rewarded video" : "Advert";
  if (countdown) {
    // Clears text left by an earlier rewarded video, since both kinds share this label. For a
    // video the seconds are rounded up: 4.2 left reads 5, and 0.3 still reads 1.
    if (!video)
      countdown->text = "";
    else if (net.rewardEarned())
      countdown->text = "Reward earned!";
    else
      countdown->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(net.countdownLeft()))) + " s";
  }
  if (closeButton) closeButton->SetActive(net.closable());
  // Reads Skip only while a video's reward is still unearned; an interstitial reads Close
  // throughout.
  if (closeLabel) closeLabel->text = video && !net.rewardEarned() ? "Skip" : "Close";
}

}  // namespace tavlo
