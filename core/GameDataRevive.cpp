// The run state's revive and level-end helpers: the restart point search and the per-level caches
// dropped when the player leaves a level for the map.
#include "core/GameData.h"
#include "core/LoadRevivalPos.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "hero/CameraFollow.h"

namespace tavlo {

std::optional<RevivePoint> GameData::GetClosestPos(Vector3 position) {
  LoadRevivalPos* holder = LoadRevivalPos::Instance.get();
  if (!holder) {
    Log::Error("revive points: the screen has no LoadRevivalPos; there is no point to restart from");
    return std::nullopt;
  }
  holder->LoadPosRevive();
  // A hero beyond the finish is inside the secret area: he is searched as if he stood at its trunk,
  // with the same value the hidden points were given, so equal ground positions compare exactly.
  const float groundX = position.x > vtFinish.x ? holder->middleTrunk : position.x;
  const RevivePoint probe{groundX, position.x, position.y, false};
  for (const RevivePoint& p : lstRevival)
    if (p.IsBehind(probe)) return p;
  if (lstRevival.empty()) return std::nullopt;
  return lstRevival.back();
}

void GameData::ResetCacheData() {
  if (!hasUseRevival || isReplayClick) {
    inSecretMap = false;
  } else {
    inSecretMap = true;
    if (auto* cam = CameraFollow::Instance.get()) cam->SetCameraHiddenMap();
  }
  maxX = 0;
  minX = 0;
  curMinX = 0;
  totalBonus = 0;
  totalBrick = 0;
  totalCoin = 0;
  totalEnemy = 0;
  playerHasSheild = false;
  // The screen itself goes with the scene load that follows.
  Resources::UnloadUnusedAssets();
}

}  // namespace tavlo
