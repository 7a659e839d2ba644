#include "core/LoadRevivalPos.h"

#include <algorithm>
#include <limits>

#include "core/GameController.h"
#include "core/GameData.h"
#include "core/LevelMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "hero/MapHidden.h"
#include "level/CheckPoint.h"

namespace tavlo {

namespace {
constexpr int kBossMap = 7;
}  // namespace

float LoadRevivalPos::MiddleOfTrunk() {
  bool exited = false;
  // The pipe warp's "came out of the secret area through the pipe" flag.
  if (auto* gc = GameController::Instance.get()) exited = gc->map && gc->map->exitMapHidden;
  return exited ? (GameData::enterPos.x + GameData::spawnPos.x) / 2 : GameData::spawnPos.x;
}

void LoadRevivalPos::Start() {
  // The level's own start marker: on a revived or checkpoint screen the hero has already been moved
  // away from the start by the time this starts.
  Vector3 start;
  Transform* levelRoot = transform().parent();
  if (levelRoot && LevelMap::StartPosition(levelRoot->gameObject(), start)) {
    startPosition = {start.x, start.y};
  } else if (GameObject* hero = GameObject::FindWithTag("TavloPlayer")) {
    startPosition = {hero->transform().position().x, hero->transform().position().y};
  } else {
    Log::Error("revive points: no start marker and no hero tagged \"TavloPlayer\"; the start point is at 0, 0");
  }
  if (GameData::typeMap == kBossMap) {
    finish = GameData::trMaxX;
  } else if (GameObject* f = GameObject::FindWithTag("finish")) {
    finish = &f->transform();
  }
  Instance = this;
}

void LoadRevivalPos::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void LoadRevivalPos::AddPoint(Vector3 p) {
  if (GameData::enterPos != Vector3{} && p.x > GameData::vtFinish.x)
    GameData::lstRevival.push_back({middleTrunk, p.x, p.y, true});
  else
    GameData::lstRevival.push_back({p.x, p.x, p.y, false});
}

void LoadRevivalPos::LoadPosRevive() {
  if (finish) {
    GameData::vtFinish = {finish->position().x, finish->position().y};
  } else {
    // Without a finish nothing lies beyond it: every point counts as outside the secret area.
    Log::Error("revive points: the level has no finish; no point counts as inside the secret area");
    GameData::vtFinish = {std::numeric_limits<float>::max(), 0};
  }
  GameData::lstRevival.push_back({startPosition.x, startPosition.x, startPosition.y, false});
  middleTrunk = MiddleOfTrunk();
  if (auto* cp = GameObject::FindObjectOfType<CheckPoint>()) {
    checkPoint = cp->transform().position();
    AddPoint(checkPoint);
  }
  for (Transform* marker : transform().children()) AddPoint(marker->position());
  std::stable_sort(GameData::lstRevival.begin(), GameData::lstRevival.end());
}

}  // namespace tavlo
