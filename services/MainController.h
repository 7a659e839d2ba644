#pragma once
// The backend's developer screen "backendTest" (reached with --scene backendTest, not from the
// game's menus): a score update, a board fetch and a sign-in against the test board 2342368,
// each only logging what came back. Buttons: "UpdateLeaderboardClick", "GetLeaderboardClick",
// "LoginFacebookClick".
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace tavlo {

class MainController : public ComponentOf<MainController> {
 public:
  static constexpr int kTestBoard = 2342368;

  void UpdateLeaderboardClick();
  void GetLeaderboardClick();
  void LoginFacebookClick();

  // What the last fetch read from the items' metadata "name" members (kept for the screen's checks).
  std::vector<std::string> lastNames;

  static void BuildScene();
};

}  // namespace tavlo
