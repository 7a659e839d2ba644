#pragma once
// The service layer's helper over the social SDK: login with read permissions (then the player's
// profile, the friends' pictures and a login report to the ads backend), login with publish
// permissions, a link share, an app invite, an app event, and posting and reading scores through
// the Graph interface. Failures are only logged.
//
// The login report carries the user id and never the access token; ids are masked in the logs and
// the Graph replies, which hold the friends' names and ids, are not logged.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/render/Sprite.h"
#include "services/platform/FacebookSdk.h"

#ifndef TAVLO_SHARE_LINK
#define TAVLO_SHARE_LINK "https://tavlo.example/play"
#endif
#ifndef TAVLO_SHARE_IMAGE
#define TAVLO_SHARE_IMAGE "https://tavlo.example/share.png"
#endif
#ifndef TAVLO_APP_LINK
#define TAVLO_APP_LINK "https://tavlo.example/app"
#endif

namespace tavlo {

// One posted score of the scores reply.
struct FBFriend {
  std::string fbID;
  std::string fbName;
  int fbScore = 0;
  static inline std::vector<FBFriend> lstAllFriend;
};

class FBLogin {
 public:
  // One row of the friends board.
  struct FriendHightScore {
    std::string name;
    std::string id;
    int score = 0;
    std::string url;
    static inline std::vector<FriendHightScore> lstPlayerScore;
  };
  static constexpr const char* kProductTitle = "Tavlo";

  static FBLogin& GetInstace();

  static inline std::string gameLink = TAVLO_SHARE_LINK;
  static inline std::string imageLink = TAVLO_SHARE_IMAGE;
  static inline std::string appLinkUrl = TAVLO_APP_LINK;
  static inline std::string fbUserID;
  static inline int playerScore = 0;
  static inline std::string playerImageUrl;
  static inline Sprite fbUserTexture;
  static inline const std::vector<std::string> readPermissions{"public_profile", "user_friends"};
  static inline const std::vector<std::string> publishPermissions{"publish_actions"};
  static inline std::map<std::string, std::string> dicFBID;

  void PromptForFBLogin(std::function<void()> callback);
  void PromptForPublish(std::function<void()> callback);
  void CallFBLogOut();
  static bool HavePublishActions();
  static void ShareFeedFB();
  static void CallFBInviteFriend();
  static void CallLogAppEvent();
  static void GetFriends();
  static void PostScore(int score, std::function<void()> callback);
  static void CallShowLeaderBoardFB();
  static std::optional<std::string> DeserializePictureURL(const Json& userObject);
  static void SendFBLogin();
  static void HandlePostScoreCallBack(const std::string& raw);
  static void GetScoresCallback(const FacebookSdk::GraphResult& reply);
  static void HandleScoresData(const Json& list);

  // What the run did (the report).
  static inline int shares = 0;
  static inline int invites = 0;
  static void ResetState();

 private:
  FBLogin() = default;
  static void QueryProfile();
  static void PostScoreNow(int score);
};

}  // namespace tavlo
