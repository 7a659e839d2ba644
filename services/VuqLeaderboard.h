#pragma once
// The leaderboard panel of a screen (the level map, the play screen): it submits the player's star
// total, fetches the global and friends boards once per screen, builds their rows from the row
// templates (a gap row where the ranks jump), and runs the sign-in button with a short message.
// A failed fetch leaves the lists as they were and shows a notice; the game goes on.
//
// Buttons (object names, for scripts): "GetLoadGobal" and "GetLoadFriends" (the tabs),
// "LoginFacebookClick" (the sign-in button) and the screen's own close button.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tavlo {

class GameObject;
struct LeaderboardResponse;

class VuqLeaderboard : public ComponentOf<VuqLeaderboard> {
 public:
  static constexpr const char* kSignedInKey = "succes";
  static constexpr const char* kLoginFail = "Login Fail!";
  static constexpr const char* kLoginSuccess = "Login Success!";
  static constexpr const char* kNotAvailable = "Leaderboard is not available\nPlease try again!";
  static constexpr float kMessageSeconds = 2;

  static inline Ref<VuqLeaderboard> Instance;

  int id = 2342370;
  Ref<Image> gobalBefore, gobalAfter, friendBefore, friendAfter;
  Ref<GameObject> imgMessage;
  Ref<Text> txtMessage;
  Ref<GameObject> btnFB;
  Ref<GameObject> content;
  Ref<GameObject> contentFriend;
  bool getSuccessLeaderboard = false;
  bool getSuccessFriend = false;

  Ref<GameObject> panel;  // what the screen shows and hides
  Ref<Text> txtNotice;    // a failed fetch says so here

  void Start() override;

  void UpdateLeaderboardClick();
  void GetLeaderboardClick();
  void GetLoadGobal();
  void GetLoadFriends();
  void LoginFacebookClick();
  void SetActiveButton(bool gobalBeforeOn, bool gobalAfterOn, bool friendBeforeOn, bool friendAfterOn);
  void ClearLeaderBoard();
  void LoadSpace(GameObject* parent);
  void LoadElementRank(const std::string& name, int rank, int score, const std::string& playerId,
                       const std::string& url, GameObject* parent);

  // The friends tab is the one shown.
  bool friendsShown() const;
  // Rows of a list that are not on their way out, gap rows included, in order.
  static int RowCount(const GameObject* list);

  // Makes the panel (hidden) under `canvas`, with a close button calling `closeOperation` on
  // `closeTarget`, and the object carrying this component. Returns the panel.
  static GameObject* Build(GameObject* canvas, GameObject* closeTarget, const std::string& closeOperation);

 private:
  void SubmitScore(std::function<void()> then);
  void Fetch(bool friends);
  // A fetched page into `list` (a gap row where the ranks jump); false when there was none to show.
  bool ShowFetched(bool ok, const LeaderboardResponse* r, GameObject* list, bool clearFirst);
  void ShowMessage(const std::string& text);
  void ShowNotice(bool on);
  bool fetchingGlobal_ = false;
  bool fetchingFriends_ = false;
};

}  // namespace tavlo
