/*
 * Fills the result panel on enable from the play's totals, stores the score, and copies the
 * outcome into UIGameController::record for other code to read.
 */
#include "screens/LevelComplete.h"

#include "core/QuestLevel.h"

#include <cmath>
#include <string>

#include "core/GameController.h"
#include "core/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hero/TavloPlayerController.h"
#include "screens/UIGameController.h"

namespace tavlo {

namespace {
constexpr int kBossMap = 7;
}

void LevelComplete::OnEnable() {
  // Only a finished level fills the panel: the walk into the castle, or a boss level.
  TavloPlayerController* hero = TavloPlayerController::Instance.get();
  if (!(hero && hero->isAutoMove) && GameData::typeMap != kBossMap) return;

  const int stars = QuestLevel::StarsEarned(GameData::totalM1, GameData::totalM2);
  // With 2 stars, indices 0 and 1 are switched on and the rest off, so a reopened panel is set
  // afresh.
  for (size_t i = 0; i < sprStars.size(); ++i)
    if (sprStars[i]) sprStars[i]->gameObject()->SetActive(static_cast<int>(i) < stars);

  const int level = GameController::Instance ? GameController::Instance->curLevel : GameData::level;
  // The score is stored before the best is read back, so a new record shows up in the same
  // opening.
  GameData::SetScore(GameData::scores, level);
  const float best = GameData::GetHighScore(level);
  if (txtScore) txtScore->text = UIGameController::ScoreText(GameData::scores);
  // Dropping the fraction first turns 1234.9 into 1234.
  if (txtHighScore) txtHighScore->text = "HIGHSCORE: " + std::to_string(static_cast<long long>(std::trunc(best)));

  ResultRecord& r = UIGameController::record;
  r.levelCompleteFilled = true;
  r.stars = stars;
  r.score = GameData::scores;
  r.highScore = best;
}

}  // namespace tavlo
