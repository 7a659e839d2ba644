/*
 * Builds one sprite under the camera and picks its picture from the level and area numbers in
 * GameData. Create loads the four pictures, Start decides whether one shows at the outset, and the
 * ShowBg methods bring one up later through Show. A ShowBg call whose number does not match
 * changes nothing.
 */
#include "hero/MapBackGround.h"

#include "core/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "hero/BackGroundManager.h"
#include "hero/TavloPlayerController.h"

namespace tavlo {

GameObject* MapBackGround::Create(Transform* camera) {
  GameObject* go = GameObject::Create("MapBackGround", camera ? camera->gameObject() : nullptr);
  go->transform().SetLocalPosition({0, 0, 0});
  // As large as the parallax pictures: the whole view is covered, and one pixel of the picture is
  // one pixel of the world.
  go->transform().SetLocalScale({BackGroundManager::kTileScale, BackGroundManager::kTileScale, 1});
  auto* r = go->AddComponent<SpriteRenderer>();
  r->sortingLayerName = "Background";
  r->sortingOrder = 0;
  auto* m = go->AddComponent<MapBackGround>();
  m->sprBossMap = Sprites::Get("bg_boss");
  m->sprUnderWatter = Sprites::Get("bg_underwater");
  m->sprHiddenMap = Sprites::Get("bg_underground");
  m->sprSkyMap = Sprites::Get("bg_sky");
  return go;
}

void MapBackGround::Start() {
  Instance = this;
  if (TavloPlayerController::Instance) player = &TavloPlayerController::Instance->transform();
  img = GetComponent<SpriteRenderer>();
  if (!img) return;
  if (GameData::typeMap == 7) {
    img->sprite = sprBossMap;
    return;
  }
  // Play can resume inside the secret area with no warp to call ShowBgHiddenMap, so the picture is
  // chosen here; typeUnderMap 3 gives sprHiddenMap.
  if ((GameData::hasUseRevival || GameData::isCheckPoint) && GameData::inSecretMap) {
    if (GameData::typeUnderMap == 2) {
      img->sprite = sprUnderWatter;
      return;
    }
    if (GameData::typeUnderMap == 3) {
      img->sprite = sprHiddenMap;
      return;
    }
  }
  // Only the renderer goes off; the object stays active, so Show can turn the picture on later.
  img->SetEnabled(false);
}

void MapBackGround::OnDestroy() {
  // Another backdrop's Start may have taken Instance since; that one must stay registered.
  if (Instance.get() == this) Instance = nullptr;
}

void MapBackGround::Show(const Sprite& s) {
  if (!img) img = GetComponent<SpriteRenderer>();
  if (!img) return;
  img->SetEnabled(true);
  img->sprite = s;
}

void MapBackGround::ShowBgHiddenMap() {
  const int kind = GameData::typeUnderMap;
  if (kind == 2) {
    Show(sprUnderWatter);
    // Above the order 0 set in Create; Show leaves the order alone, so this outlasts the call.
    if (img) img->sortingOrder = 1;
  } else if (kind == 3 || kind == 8) {
    Show(sprHiddenMap);
  }
}

void MapBackGround::ShowBgSkyMap() {
  if (GameData::typeUnderMap == 4) Show(sprSkyMap);
}

void MapBackGround::ShowBgBossMap() {
  if (GameData::typeMap == 7) Show(sprBossMap);
}

}  // namespace tavlo
