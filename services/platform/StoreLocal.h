#pragma once
// The desktop stand-in for the platform's store: a purchase dialog of our own (a modal panel over
// every screen, named "StoreDialog", with the buttons "StoreConfirm" and "StoreCancel"). Confirming
// reports the purchase complete for the button that asked; cancelling, an unknown product, a second
// purchase while one is open, or a screen change under the open dialog report a failure. No money
// is involved: it only lets the whole purchase road be played and tested on the desktop.
//
// Tests call Confirm() / Cancel() to answer at once, as the dialog's buttons do.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "services/platform/Store.h"

namespace tavlo {

class GameObject;
class Text;

class StoreLocal : public Store {
 public:
  struct Product {
    std::string id;
    std::string title;
    std::string price;  // shown only
  };

  // The one stand-in of the process (never destroyed); hooks itself into the frame on first use.
  static StoreLocal& Instance();

  // The products this store sells: the coin packs by amount and the combo packs.
  const std::vector<Product>& catalogue() const { return catalogue_; }
  const Product* Find(const std::string& productId) const;

  void Purchase(const std::string& productId, int requester) override;
  bool purchasing() const override { return pending_.has_value(); }

  // The dialog's answers.
  bool Confirm();
  bool Cancel();

  // What is open and what happened since the last reset.
  std::optional<std::string> pendingProduct() const;
  int completedCount() const { return completed_; }
  int failedCount() const { return failed_; }
  bool dialogShown() const;

  // Engine reset: nothing open, no records.
  void ResetState();

 private:
  StoreLocal();
  void Fail(const std::string& productId, const std::string& reason);
  void ShowDialog(const Product& p);
  void HideDialog();
  void EnsureDialog();

  struct Pending {
    std::string productId;
    int requester = 0;
  };
  std::vector<Product> catalogue_;
  std::optional<Pending> pending_;
  int completed_ = 0;
  int failed_ = 0;
  Ref<GameObject> dialog_;
  Ref<Text> question_;
};

}  // namespace tavlo
