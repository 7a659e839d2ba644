#pragma once
// One row of the leaderboard panel: the cup of the first two places, the background of odd and
// even ranks (the player's own row stands out), the name in upper case and cut to 13 code points,
// the numbers, and the avatar downloaded from its address 0.2 s after the row is shown.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tavlo {

class InitElementLeaderboard : public ComponentOf<InitElementLeaderboard> {
 public:
  static constexpr int kNameLimit = 13;
  static constexpr float kAvatarDelay = 0.2f;

  Ref<Image> imgCup;
  Ref<Text> txtName, txtScore, txtRank;
  Ref<Image> imgAvatar;
  Ref<Image> panelBG;
  std::vector<Sprite> cup;     // 0 first place, 1 second place
  std::vector<Sprite> border;  // 0 own row, 2 even ranks, 3 odd ranks
  std::string url;

  int rank = 0;
  int score = 0;
  std::string playerId;

  void OnEnable() override;
  void Init(const std::string& name, int rank, int score, const std::string& playerId, const std::string& urlImage);
  void LoadAvatar();

  // The name as a row shows it: longer than 13 code points gives the first 11 and "...".
  static std::string ShortName(const std::string& name);
  // Upper case of the ASCII letters; other characters are kept as they are.
  static std::string Upper(const std::string& text);

  // The templates rows are made from (registered at start): "Prefabs/ElementRank" (this component)
  // and "Prefabs/ElementSpace" (the gap).
  static void RegisterTemplates();
  static constexpr float kRowHeight = 44;
  static constexpr float kRowStep = 48;
};

}  // namespace tavlo
