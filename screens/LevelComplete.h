#pragma once
// On the level-complete panel: each time the panel opens after a finished level it shows the stars
// earned, stores the level's best score and shows the score and the best.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tavlo {

class Image;
class Text;

class LevelComplete : public ComponentOf<LevelComplete> {
 public:
  Ref<Text> txtScore;
  std::vector<Ref<Image>> sprStars;  // in order: the first N are shown for N stars
  Ref<Text> txtHighScore;

  void OnEnable() override;

};

}  // namespace tavlo
