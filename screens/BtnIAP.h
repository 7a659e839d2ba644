#pragma once
// A store purchase button of the shop. A press asks the store for its product; the store's
// completion report for this button credits the pack (a coin pack through the shop's BuyComplete
// with `coins`, a combo pack through BuyComboPack) and shows the success panel with the product id.
// A failure report shows the fail panel with the product id; nothing else changes.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tavlo {

class BuyComboPack;
class GameObject;
class PanelShopControl;
class Text;

class BtnIAP : public ComponentOf<BtnIAP> {
 public:
  std::string productId;
  int coins = 0;  // a coin pack's amount; 0 for a combo pack
  Ref<PanelShopControl> shop;
  Ref<BuyComboPack> combo;
  Ref<Text> txtidSuccess;
  Ref<GameObject> panelSuccess;
  Ref<Text> txtidFail;
  Ref<GameObject> panelFail;

  // The button's press.
  void Purchase();
  // The store's reports; `instanceid` is the identity of the button that asked.
  void CheckSuccess(const std::string& product, int instanceid);
  void CheckFail(const std::string& product, const std::string& response);

  // Subscribed for the button's whole life, so a purchase answered while the shop is hidden is
  // still credited.
  void Awake() override;
  void OnDestroy() override;

 private:
  void Completed(const std::string& product, int instanceid);
  int completeToken_ = 0;
  int failToken_ = 0;
};

}  // namespace tavlo
