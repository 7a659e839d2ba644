#pragma once
// The board of the scores the player and the player's friends posted through the Graph interface:
// when it starts, one row per FBLogin::FriendHightScore::lstPlayerScore entry with name, score, a
// medal background for the first three places and a place badge from the fourth, and an avatar
// downloaded over http(s) (size-capped, checked decoder; the top-left 80 x 80 pixels, or the whole
// picture when it is smaller). Then the list scrolls to its top.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace tavlo {

class ScrollView;
class Image;
class Text;

class FBLeaderBoard : public ComponentOf<FBLeaderBoard> {
 public:
  Ref<ScrollView> scrollRect;
  Ref<Image> imgAvatar;
  Ref<Text> txtPlayerName, txtPlayerScore, txtIndex;
  Ref<GameObject> gInstance;  // the row template
  Sprite spr1, spr2, spr3, spr4;

  void Start() override;
  Coroutine InitLeaderBoardView();
  Coroutine ConvertAvartaToSprite(std::string url);

  const std::vector<Ref<GameObject>>& rows() const { return rows_; }
  bool scrolledToTop() const { return scrolledToTop_; }

  // A board with its own row template and pictures, under `parent` (or at the top).
  static FBLeaderBoard* Build(GameObject* parent);

 private:
  Coroutine BuildRows(bool spriteRenderer);
  std::vector<Sprite> lstSprite;
  std::vector<Ref<GameObject>> rows_;
  bool scrolledToTop_ = false;
};

}  // namespace tavlo
