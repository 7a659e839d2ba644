/*
 * Writes the coin balance into the text beside it at start; later changes never reach it.
 */
#include "screens/ShowCurrentCoins.h"

#include <string>

#include "core/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace tavlo {

void ShowCurrentCoins::Start() {
  if (auto* t = GetComponent<Text>()) t->text = "Coins: " + std::to_string(GameData::GetCoin());
}

}  // namespace tavlo
