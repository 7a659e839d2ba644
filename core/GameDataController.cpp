/*
 * Star reads and additions go through one stored counter, with the same default of 0 and the same
 * limits in both calls.
 */
#include "core/GameDataController.h"

#include "core/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"

namespace tavlo {

int GameDataController::GetStar() { return GameData::ReadCounter(GameData::KEY_STAR_TOTAL, 0, 0, 2147483647); }
void GameDataController::SetStar(int delta) { GameData::AddCounter(GameData::KEY_STAR_TOTAL, delta, 0, 0, 2147483647); }

void GameDataController::Start() { KeepFirstInstance(Instance, this); }

}  // namespace tavlo
