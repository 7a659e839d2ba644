/*
 * Plays a purchase from request to report with one pending slot at its centre. Purchase() fills
 * the slot and shows the dialog; Confirm(), Cancel() or a scene load empties it, hides the dialog
 * and raises the report through the base class. Requests that cannot open are answered with a
 * failure inside Purchase() itself. The dialog is built on first need and afterwards only shown
 * and hidden until a reset drops it.
 */
#include "services/platform/StoreLocal.h"

#include "core/GameData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Colors.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/platform/OverlayWidgets.h"

namespace tavlo {

namespace {

using overlay::Box;
using overlay::Label;

}  // namespace

StoreLocal& StoreLocal::Instance() {
  static StoreLocal* store = new StoreLocal();  // never destroyed: reports may come during teardown
  return *store;
}

StoreLocal::StoreLocal() {
  catalogue_ = {
      {GameData::PACK_200, "200 coins", "0.99"},
      {GameData::PACK_1k, "1000 coins", "3.99"},
      {GameData::PACK_5k, "5000 coins", "14.99"},
      {GameData::PACK_10k, "10000 coins", "24.99"},
      {GameData::PACK_COMBO1, "Combo pack 1: 3 bombs, 3 powers", "1.99"},
      {GameData::PACK_COMBO2, "Combo pack 2: 10 bombs, 10 powers, 2000 coins", "9.99"},
      {GameData::PACK_COMBO3, "Combo pack 3: 30 bombs, 30 powers, 6000 coins", "19.99"},
  };
  Engine::Get().AddSystem(FramePhase::Reset, "store-local", [] { StoreLocal::Instance().ResetState(); });
  // The button that asked belongs to the screen being left: its purchase cannot be delivered.
  Engine::Get().AddSystem(FramePhase::SceneLoaded, "store-local-scene", [] {
    StoreLocal& s = StoreLocal::Instance();
    if (s.pending_) {
      std::string id = s.pending_->productId;
      s.pending_.reset();
      s.HideDialog();
      s.Fail(id, "the screen changed while the purchase was open");
    }
  });
}

// The pointer leads into the catalogue, which is filled in the constructor and not changed
// afterwards, so it stays valid; null means no such id.
const StoreLocal::Product* StoreLocal::Find(const std::string& productId) const {
  for (auto& p : catalogue_)
    if (p.id == productId) return &p;
  return nullptr;
}

void StoreLocal::Purchase(const std::string& productId, int requester) {
  // The open purchase keeps its slot and dialog. A failure carries no requester, so asking twice
  // for one product yields a failure with the id that is still pending.
  if (pending_) {
    Fail(productId, "another purchase is open");
    return;
  }
  const Product* p = Find(productId);
  if (!p) {
    Log::Error("store: no product '" + productId + "' in the catalogue");
    Fail(productId, "unknown product");
    return;
  }
  pending_ = Pending{p->id, requester};
  ShowDialog(*p);
}

bool StoreLocal::Confirm() {
  if (!pending_) return false;
  // Copied and cleared before the report, because a handler may call Purchase() again; with the
  // slot still full that would be refused as a second open purchase.
  Pending p = *pending_;
  pending_.reset();
  HideDialog();
  // This counter hides the base class's private signal of the same name; it goes up before the
  // report, so handlers read the new count.
  ++completed_;
  Log::Info("store: purchase of '" + p.productId + "' complete");
  ReportComplete(p.productId, p.requester);
  return true;
}

bool StoreLocal::Cancel() {
  if (!pending_) return false;
  // Copied first, because reset() destroys the string that the report still needs.
  std::string id = pending_->productId;
  pending_.reset();
  HideDialog();
  Fail(id, "cancelled by the player");
  return true;
}

void StoreLocal::Fail(const std::string& productId, const std::string& reason) {
  ++failed_;
  Log::Info("store: purchase of '" + productId + "' failed: " + reason);
  ReportFailed(productId, reason);
}

std::optional<std::string> StoreLocal::pendingProduct() const {
  if (!pending_) return std::nullopt;
  return pending_->productId;
}

bool StoreLocal::dialogShown() const { return dialog_ && dialog_->activeSelf(); }

// Drops an open purchase without a report. The subscriptions live in the base class and stay; the
// cleared references make the next purchase build a new dialog.
void StoreLocal::ResetState() {
  pending_.reset();
  completed_ = failed_ = 0;
  dialog_ = nullptr;
  question_ = nullptr;
}

void StoreLocal::EnsureDialog() {
  if (dialog_) return;
  GameObject* root = GameObject::Create("StoreDialog");
  root->AddComponent<Canvas>()->sortingOrder = 900;  // over the screens, under the adverts
  root->AddComponent<RectTransform>()->Stretch();
  root->AddComponent<Panel>();
  root->AddComponent<Image>("ui_shade");
  DontDestroyOnLoad(root);

  GameObject* card = Box("StoreCard", root, {0, 0}, {760, 380}, ColorFromHex(0x26324a));
  Text* title = Label("StoreTitle", card, {0, 130}, {720, 60}, "Store", 40);
  title->bold = true;
  question_ = Label("StoreQuestion", card, {0, 40}, {720, 100}, "", 28);
  Label("StoreNote", card, {0, -40}, {720, 40}, "Local test store: no money is taken", 22);
  GameObject* confirm = Box("StoreConfirm", card, {-150, -120}, {240, 80}, ColorFromHex(0x3f9b45));
  confirm->AddComponent<Button>()->onClick.AddListener([] { StoreLocal::Instance().Confirm(); });
  Label("StoreConfirmText", confirm, {0, 0}, {220, 70}, "Buy", 32);
  GameObject* cancel = Box("StoreCancel", card, {150, -120}, {240, 80}, ColorFromHex(0xb0413a));
  cancel->AddComponent<Button>()->onClick.AddListener([] { StoreLocal::Instance().Cancel(); });
  Label("StoreCancelText", cancel, {0, 0}, {220, 70}, "Cancel", 32);
  dialog_ = root;
}

void StoreLocal::ShowDialog(const Product& p) {
  EnsureDialog();
  // For the 200-coin pack the player reads "Buy 200 coins" and, on the next line, "for 0.99?".
  if (question_) question_->text = "Buy " + p.title + "\nfor " + p.price + "?";
  if (dialog_) dialog_->SetActive(true);
}

void StoreLocal::HideDialog() {
  if (dialog_) dialog_->SetActive(false);
}

}  // namespace tavlo
