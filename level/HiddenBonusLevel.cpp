#include "level/HiddenBonusLevel.h"

#include <cmath>

#include "core/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/MapHidden.h"
#include "hero/TavloPlayerController.h"

namespace tavlo {

namespace {
MapHidden* HeroWarp() {
  auto* hero = TavloPlayerController::Instance.get();
  return hero ? hero->hiddenMap.get() : nullptr;
}
}  // namespace

bool HiddenBonusLevel::OnPipe(float markerX, float heroX) {
  return std::fabs(static_cast<double>(markerX) - 0.02 - static_cast<double>(heroX)) < 0.08;
}

void HiddenBonusLevel::Start() {
  Instance_ = this;
  vPos = transform().position();
  switch (hiddenType) {
    case HIDDENTYPE::FALL:
      GameData::fallDownPos = vPos;
      break;
    case HIDDENTYPE::SPAWN:
      GameData::spawnPos = vPos;
      break;
    case HIDDENTYPE::ENTER:
      GameData::enterPos = vPos;
      break;
    default:
      break;
  }
}

void HiddenBonusLevel::OnTriggerStay2D(Collider2D* other) {
  if (!other || !other->CompareTag("TavloPlayer")) return;
  if (hiddenType != HIDDENTYPE::ENTER && hiddenType != HIDDENTYPE::EXIT) return;
  MapHidden* warp = HeroWarp();
  if (!warp) return;
  const float heroX = TavloPlayerController::Instance->transform().position().x;
  if (!OnPipe(transform().position().x, heroX)) return;
  if (hiddenType == HIDDENTYPE::EXIT) {
    warp->isExitMap = true;
    return;
  }
  warp->isMoveMap = true;
  // The top of the pipe the marker sits in.
  float top = 0;
  if (Transform* parent = transform().parent()) {
    top = parent->position().y;
    if (auto* sprite = parent->gameObject()->GetComponent<SpriteRenderer>()) top += sprite->size().y * 0.5f;
  }
  warp->posYtrunk = top;
}

void HiddenBonusLevel::OnTriggerExit2D(Collider2D* other) {
  if (!other || !other->CompareTag("TavloPlayer")) return;
  // Whatever the kind, and even while another marker still overlaps the hero.
  if (MapHidden* warp = HeroWarp()) {
    warp->isMoveMap = false;
    warp->isExitMap = false;
  }
}

namespace {
// The level templates of the markers: "Prefabs/Level/HiddenFall", "HiddenEnter", "HiddenSpawn",
// "HiddenExit". Each is a small trigger; an entrance marker placed as the child of its pipe finds
// the pipe's top from the pipe's sprite.
struct Templates {
  Templates() {
    using T = HiddenBonusLevel::HIDDENTYPE;
    const std::pair<const char*, T> kinds[] = {{"Prefabs/Level/HiddenFall", T::FALL},
                                               {"Prefabs/Level/HiddenEnter", T::ENTER},
                                               {"Prefabs/Level/HiddenSpawn", T::SPAWN},
                                               {"Prefabs/Level/HiddenExit", T::EXIT}};
    for (auto [path, kind] : kinds) {
      Resources::RegisterTemplate(path, [kind](GameObject* root) {
        root->AddComponent<BoxCollider2D>(Vector2{1.f, 1.f})->SetIsTrigger(true);
        root->AddComponent<HiddenBonusLevel>(kind);
      });
    }
  }
} markerTemplates;
}  // namespace

}  // namespace tavlo
