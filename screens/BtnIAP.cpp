/*
 * Ties one shop button to the store's purchase reports. Awake subscribes to both reports, Purchase
 * sends the product with this object's instance id, and Completed checks the returned id before it
 * credits the pack and shows the success panel. OnDestroy takes both handlers out again by their
 * tokens.
 */
#include "screens/BtnIAP.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "screens/BuyComboPack.h"
#include "screens/PanelShopControl.h"
#include "services/platform/Store.h"

namespace tavlo {

void BtnIAP::Awake() {
  // The handlers hold a Ref and test it before use, so a report does not call into a button that
  // is gone.
  Ref<BtnIAP> self(this);
  completeToken_ = Store::Get().OnPurchaseComplete(
      [self](const std::string& product, int instanceid) {
        if (self) self->Completed(product, instanceid);
      },
      this);
  failToken_ = Store::Get().OnPurchaseFailed(
      [self](const std::string& product, const std::string& response) {
        if (self) self->CheckFail(product, response);
      },
      this);
}

void BtnIAP::OnDestroy() {
  Store::Get().RemoveCompleteHandler(completeToken_);
  Store::Get().RemoveFailHandler(failToken_);
}

// The instance id comes back with the completion report and tells apart two buttons that sell the
// same product.
void BtnIAP::Purchase() { Store::Get().Purchase(productId, gameObject()->GetInstanceID()); }

void BtnIAP::Completed(const std::string& product, int instanceid) {
  if (instanceid != gameObject()->GetInstanceID()) return;  // another button's purchase
  // The store integration of this button: the pack is credited, then the panel says so.
  if (coins > 0) {
    // A positive coins value selects the coin path even if combo is also set; the combo path needs
    // coins at 0 or below.
    if (shop) shop->BuyComplete(coins);
  } else if (combo) {
    combo->consumePurchaseSucceededEvent(product);
  }
  CheckSuccess(product, instanceid);
}

void BtnIAP::CheckSuccess(const std::string& product, int instanceid) {
  if (instanceid != gameObject()->GetInstanceID()) return;
  // The text is set before the panel opens, so the panel appears with the product id already in
  // it.
  if (txtidSuccess) txtidSuccess->text = product;
  if (panelSuccess) panelSuccess->SetActive(true);
}

void BtnIAP::CheckFail(const std::string& product, const std::string& /*response*/) {
  if (txtidFail) txtidFail->text = product;
  if (panelFail) panelFail->SetActive(true);
}

TAVLO_OPERATION(BtnIAP, Purchase);

}  // namespace tavlo
