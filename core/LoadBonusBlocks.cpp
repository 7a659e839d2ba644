/*
 * Prepares the blocks of one group when it starts, with objType saying which kind the group holds.
 * Bonus and hidden blocks get their flag and collider mode set on child 0; bricks go through
 * SetUpBrick, which reads look and content from the block's MapObject. Bricks with content also
 * raise the level totals in GameData.
 */
#include "core/LoadBonusBlocks.h"

#include "core/GameData.h"
#include "core/LoadTiledEnemy.h"
#include "core/MapObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "level/BonusBlock.h"
#include "level/DestroyableBlock.h"
#include "level/DestroyableBlockParent.h"

namespace tavlo {

int LoadBonusBlocks::GetScoreByName(const std::string& name) {
  if (name == "coin") return 50;
  if (name == "mush") return 100;
  if (name == "diamond") return 350;
  if (name == "star") return 250;
  return 0;
}

void LoadBonusBlocks::Start() {
  std::vector<Ref<GameObject>> blocks;
  // The children are copied into Refs first, so the loop does not depend on the live child list,
  // and a block that is gone by its turn is skipped.
  for (Transform* ch : transform().children()) blocks.emplace_back(ch->gameObject());
  for (auto& ref : blocks) {
    GameObject* block = ref.get();
    if (!block) continue;
    Transform* part = block->transform().GetChild(0);
    switch (objType) {
      case OBJECT_TYPE::BONUS:
      case OBJECT_TYPE::HIDDEN: {
        auto* bonus = part ? part->gameObject()->GetComponent<BonusBlock>() : nullptr;
        if (!bonus) {
          Log::Error(Log::Cat("LoadBonusBlocks: block '", block->name, "' has no bonus part"));
          continue;
        }
        bonus->isHiddenBlock = objType == OBJECT_TYPE::HIDDEN;
        // A hidden block's part becomes a trigger, so it does not act as a solid box.
        if (objType == OBJECT_TYPE::HIDDEN)
          if (auto* box = part->gameObject()->GetComponent<BoxCollider2D>()) box->SetIsTrigger(true);
        break;
      }
      case OBJECT_TYPE::DESTROYABLE:
        SetUpBrick(block);
        break;
    }
  }
}

// A bad brick is logged and skipped; the rest of the group is still set up.
void LoadBonusBlocks::SetUpBrick(GameObject* block) {
  auto* parent = block->GetComponent<DestroyableBlockParent>();
  auto* mo = block->GetComponent<MapObject>();
  Transform* part = block->transform().GetChild(0);
  auto* brick = part ? part->gameObject()->GetComponent<DestroyableBlock>() : nullptr;
  if (!parent || !mo || !brick) {
    Log::Error(Log::Cat("LoadBonusBlocks: brick '", block->name, "' lacks its parts; skipped"));
    return;
  }
  int i = 0;
  // The type text must be a whole number that indexes mySpr; a brick with one look accepts only 0.
  if (!LoadTiledEnemy::ParseWholeNumber(mo->mapObjType, i) || i < 0 || i >= static_cast<int>(parent->mySpr.size())) {
    Log::Error(Log::Cat("LoadBonusBlocks: brick '", block->name, "' has sprite index '", mo->mapObjType,
                        "', not one of its ", parent->mySpr.size(), " looks; skipped"));
    return;
  }
  parent->index = i;
  if (auto* sr = block->GetComponent<SpriteRenderer>()) sr->sprite = parent->mySpr[i];
  // No content means a plain brick that can be destroyed and adds nothing to the totals.
  if (mo->mapObjHealth.empty()) {
    brick->isCanDestroy = true;
    return;
  }
  brick->isCanDestroy = false;
  brick->bonusType = mo->mapObjHealth;
  brick->totalHit = Random::Range(3, 6);
  // A brick holding "coin" adds 10 to totalBrick and 50 to totalBonus; an unknown content name
  // still adds the 10, but 0 to totalBonus.
  GameData::totalBrick = AddSaturated(GameData::totalBrick, 10);
  GameData::totalBonus = AddSaturated(GameData::totalBonus, GetScoreByName(brick->bonusType));
}

}  // namespace tavlo
