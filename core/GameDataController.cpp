#include "core/GameDataController.h"

#include "core/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"

namespace tavlo {

int GameDataController::GetStar() { return PlayerPrefs::GetInt(GameData::KEY_STAR_TOTAL, 0); }
void GameDataController::SetStar(int delta) {
  PlayerPrefs::SetInt(GameData::KEY_STAR_TOTAL, GetStar() + delta);
}

void GameDataController::Start() { KeepFirstInstance(Instance, this); }

}  // namespace tavlo
