#include "screens/UIGameController.h"

#include "core/GameData.h"
#include "engine/ui/Text.h"

namespace tavlo {

UIGameController::UIGameController(const UIGameController& o) = default;

void UIGameController::Awake() { instance = this; }

void UIGameController::ShowMission() {
  if (txtMission1) txtMission1->text = std::to_string(GameData::totalM1);
  if (txtMission2) txtMission2->text = std::to_string(GameData::totalM2);
}

void UIGameController::ShowCoins() {
  if (txtCoin) txtCoin->text = GameData::RECoin(GameData::GetCoin());
}

void UIGameController::ShowInfoQuestLevel() { ShowTextBomdAndPow(); }

void UIGameController::ShowTextBomdAndPow() {
  if (txtBombInGame) txtBombInGame->text = std::to_string(GameData::GetTotalItem(true));
  if (txtPowInGame) txtPowInGame->text = std::to_string(GameData::GetTotalItem(false));
}

void UIGameController::ShowTextResult(const std::string&) {}
void UIGameController::ShowPanelRevive() {}
void UIGameController::CountTime() {}

void UIGameController::PanelShopControl_evBuyCoin(int) {
  if (txtShopCoins) txtShopCoins->text = GameData::RECoin(GameData::GetCoin());
  ShowCoins();
}

void UIGameController::PanelShopControl_evBuyItem() {
  ShowInfoQuestLevel();
  PanelShopControl_evBuyCoin(0);
}

}  // namespace tavlo
