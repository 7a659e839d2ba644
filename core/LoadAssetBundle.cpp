/*
 * Brings the current level into the play screen. Start runs InstantianteObject, which loads the
 * template, copies it under posMap and then moves the hero. If the load fails, it leaves a notice
 * in levelNotice and returns to "mapMenu"; placed_ and check are set only once a copy exists.
 */
#include "core/LoadAssetBundle.h"

#include "core/GameController.h"
#include "core/GameData.h"
#include "core/LevelMap.h"
#include "core/LoadingScene.h"
#include "core/LoadTiledEnemy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace tavlo {

void LoadAssetBundle::Start() { InstantianteObject(); }

void LoadAssetBundle::InstantianteObject() {
  // Must come before the Load below, which relies on the level loader being registered.
  LevelMap::Register();
  auto gc = GameController::Instance;
  if (gc) gc->curLevel = GameData::level;
  GameObject* tmpl = Resources::Load(LevelMap::ResourcePath(GameData::level));
  if (!tmpl) {
    // The loader has logged the file and line; back to the map, which shows the notice.
    levelNotice = "Level " + std::to_string(GameData::level) + " could not be loaded";
    Log::Error(Log::Cat("LoadAssetBundle: ", levelNotice, "; back to the level map"));
    Time::timeScale = 1;
    if (auto* loading = LoadingScene::THIS.get()) loading->LoadSene("mapMenu");
    else SceneManager::LoadScene("mapMenu");
    return;
  }
  // Emptied before the copy is made, so that nothing recorded for an earlier level carries over.
  LoadTiledEnemy::spawned.clear();
  GameObject* parent = posMap ? posMap->gameObject() : nullptr;
  GameObject* level = Instantiate(tmpl, std::nullopt, parent);
  if (!level) return;
  level->SetActive(true);
  placed_ = level;
  check = true;
  Vector3 start;
  if (gc && gc->gPlayer && LevelMap::StartPosition(level, start)) gc->gPlayer->SetPosition(start);
}

}  // namespace tavlo
