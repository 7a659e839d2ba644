#include "hero/LimitPosX.h"

#include "core/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

namespace tavlo {

void LimitPosX::Awake() {
  if (isMax) {
    GameData::maxX = transform().position().x;
    GameData::trMaxX = &transform();
  } else {
    GameData::minX = transform().position().x;
  }
}

namespace {
// The level templates of the two bounds: "Prefabs/Level/LimitPosX" (left) and
// "Prefabs/Level/LimitPosXMax" (right).
struct Templates {
  Templates() {
    Resources::RegisterTemplate("Prefabs/Level/LimitPosX", [](GameObject* root) { root->AddComponent<LimitPosX>(false); });
    Resources::RegisterTemplate("Prefabs/Level/LimitPosXMax", [](GameObject* root) { root->AddComponent<LimitPosX>(true); });
  }
} limitTemplates;
}  // namespace

}  // namespace tavlo
