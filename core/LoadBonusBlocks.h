#pragma once
// Configures the blocks of one block group once, when the level starts: bonus blocks, hidden blocks
// (their bonus part becomes a trigger) or bricks (look index and optional bonus with 3 to 5 hits).
#include <string>

#include "engine/core/Component.h"

namespace tavlo {

class LoadBonusBlocks : public ComponentOf<LoadBonusBlocks> {
 public:
  enum class OBJECT_TYPE { BONUS = 0, HIDDEN = 1, DESTROYABLE = 2 };
  OBJECT_TYPE objType = OBJECT_TYPE::BONUS;

  void Start() override;
  static int GetScoreByName(const std::string& name);

 private:
  void SetUpBrick(GameObject* block);
};

}  // namespace tavlo
