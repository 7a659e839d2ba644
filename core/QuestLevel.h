#pragma once
// The missions side of the play controller: the mission popup's start button and its boosters.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tavlo {

class GameController;

class QuestLevel : public ComponentOf<QuestLevel> {
 public:
  Ref<GameController> gameController;
  bool popupMissionCloseByButton = false;

  QuestLevel() = default;
  QuestLevel(const QuestLevel& o);

  void Start() override;
  // The popup's start button: applies a chosen booster (a bomb toggle wins over a power toggle)
  // and starts the level.
  void ClosePopupMission();
  // Reads the "Mission" table without touching GameData::totalLevelMission.
  void ReadMissionFile();

  // Stars of a finished level from what is left of its two missions: 3 with both done, 2 with one, 1 otherwise.
  static int StarsEarned(int totalM1, int totalM2);
};

}  // namespace tavlo
