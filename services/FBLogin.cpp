/*
 * Wraps the social SDK's asynchronous calls and keeps their results in static fields that other
 * code reads. A successful login stores the user id, then requests the profile picture and the
 * friends' pictures and reports the login. Posting a score first obtains the publish permission if
 * needed, then posts, then reads the scores back. HandleScoresData joins those scores with the
 * pictures gathered at login, so a scores reply that arrives before the picture replies produces
 * rows with empty picture addresses. ResetState returns the shared fields to their starting
 * values.
 */
#include "services/FBLogin.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "services/RestClient.h"
#include "services/VuqAdsBackend.h"
#include "services/VuqData.h"
#include "services/platform/Platform.h"

namespace tavlo {

namespace {
// Its constructor runs during static initialisation and hooks ResetState into the engine's reset
// phase.
struct ResetHook {
  ResetHook() {
    Engine::Get().AddSystem(FramePhase::Reset, "fb login reset", [] { FBLogin::ResetState(); });
  }
} resetHook;

// Puts commas between items only: {"a", "b"} gives "a,b", and an empty list gives an empty string.
std::string Join(const std::vector<std::string>& v) {
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) out += (i ? "," : "") + v[i];
  return out;
}

// A member path read without assuming anything of the reply's shape.
const Json* At(const Json& j, std::initializer_list<const char*> path) {
  const Json* cur = &j;
  for (const char* key : path) {
    if (!cur->is_object() || !cur->contains(key)) return nullptr;
    cur = &(*cur)[key];
  }
  return cur;
}
std::string TextAt(const Json& j, std::initializer_list<const char*> path) {
  const Json* v = At(j, path);
  return v ? JsonText(*v) : "";
}
}  // namespace

// Created on first use under call_once, so simultaneous first calls still make one instance. It is
// never deleted, which keeps it usable during program shutdown.
FBLogin& FBLogin::GetInstace() {
  static std::once_flag once;
  static FBLogin* instance = nullptr;
  std::call_once(once, [] { instance = new FBLogin(); });
  return *instance;
}

void FBLogin::ResetState() {
  gameLink = TAVLO_SHARE_LINK;
  imageLink = TAVLO_SHARE_IMAGE;
  appLinkUrl = TAVLO_APP_LINK;
  fbUserID.clear();
  playerScore = 0;
  playerImageUrl.clear();
  fbUserTexture.reset();
  dicFBID.clear();
  FBFriend::lstAllFriend.clear();
  FriendHightScore::lstPlayerScore.clear();
  shares = invites = 0;
}

// The callback runs after success, error and cancellation alike and is not told which; a caller
// that cares has to check the login state itself. An empty callback is accepted.
void FBLogin::PromptForFBLogin(std::function<void()> callback) {
  Platform::Facebook().LogInWithReadPermissions(readPermissions, [callback](const FacebookSdk::LoginResult& result) {
    Log::Info("LoginCallback");
    FacebookSdk& fb = Platform::Facebook();
    auto token = fb.CurrentAccessToken();
    if (fb.IsLoggedIn() && token && !result.cancelled && result.error.empty()) {
      Log::Info("Logged in with ID: " + RestClient::MaskId(token->userId) +
                "\nGranted Permissions: " + Join(token->permissions));
      // Has to be set before GetFriends, which builds its request path from this id.
      fbUserID = token->userId;
      Log::Info("Login was successful!");
      QueryProfile();
      GetFriends();
      SendFBLogin();
    } else if (!result.error.empty()) {
      Log::Error(result.error);
    } else {
      Log::Error("Login cancelled by Player");
    }
    if (callback) callback();
  });
}

// As with the read login, the callback runs whatever the outcome, so reaching it does not mean
// that the permission was granted.
void FBLogin::PromptForPublish(std::function<void()> callback) {
  Platform::Facebook().LogInWithPublishPermissions(
      publishPermissions, [callback](const FacebookSdk::LoginResult& result) {
        Log::Info("LoginCallback");
        FacebookSdk& fb = Platform::Facebook();
        auto token = fb.CurrentAccessToken();
        if (fb.IsLoggedIn() && token && !result.cancelled && result.error.empty()) {
          Log::Info("Me Jux - Logged in with ID: " + RestClient::MaskId(token->userId) +
                    "\nGranted Permissions: " + Join(token->permissions));
        } else {
          if (!result.error.empty()) Log::Error("Me Jux - " + result.error);
          Log::Error("Me Jux - Not Logged In");
        }
        if (callback) callback();
      });
}

void FBLogin::CallFBLogOut() { Platform::Facebook().LogOut(); }

// Asks the current token each time instead of remembering an earlier answer, so a logout or a
// changed permission set is noticed.
bool FBLogin::HavePublishActions() {
  FacebookSdk& fb = Platform::Facebook();
  auto token = fb.CurrentAccessToken();
  if (!fb.IsLoggedIn() || !token) return false;
  return std::find(token->permissions.begin(), token->permissions.end(), "publish_actions") != token->permissions.end();
}

void FBLogin::QueryProfile() {
  Platform::Facebook().Graph("GET", "/me?fields=id,name,picture.width(120).height(120)", {},
                             [](const FacebookSdk::GraphResult& r) {
                               Log::Info("GetPlayerInfoCallback");
                               if (!r.error.empty()) {
                                 Log::Error(r.error);
                                 return;
                               }
                               // With exceptions turned off, the parser returns a discarded value
                               // for malformed text, and that has to be tested before the document
                               // is used.
                               Json j = Json::parse(r.raw, nullptr, false);
                               if (j.is_discarded()) {
                                 Log::Error("GetPlayerInfoCallback: the reply is not JSON");
                                 return;
                               }
                               if (auto url = DeserializePictureURL(j)) playerImageUrl = *url;
                             });
}

// Fills dicFBID, the map from friend id to picture address that HandleScoresData looks up. One
// request of at most 100 friends is made; further pages are not followed.
void FBLogin::GetFriends() {
  Platform::Facebook().Graph("GET", fbUserID + "/friends?fields=id,name,picture.width(128).height(128)&limit=100", {},
                             [](const FacebookSdk::GraphResult& r) {
                               // Cleared before the error check, so a failed reply leaves the map
                               // empty instead of keeping the friends of an earlier login.
                               dicFBID.clear();
                               Log::Info("GetFriendsCallback");
                               if (!r.error.empty()) {
                                 Log::Error(r.error);
                                 return;
                               }
                               Log::Info("friends reply of " + std::to_string(r.raw.size()) + " characters");
                               Json j = Json::parse(r.raw, nullptr, false);
                               const Json* data = j.is_discarded() ? nullptr : At(j, {"data"});
                               if (!data || !data->is_array()) return;
                               for (const Json& entry : *data) {
                                 const std::string id = TextAt(entry, {"id"});
                                 const Json* url = At(entry, {"picture", "data", "url"});
                                 if (id.empty() || !url || !url->is_string()) continue;  // a malformed entry is skipped
                                 dicFBID.emplace(id, url->get<std::string>());           // the first one wins
                               }
                             });
}

// Tells two cases apart. Without a "picture" member the result is nullopt and QueryProfile keeps
// the address it had; with a picture but no usable address the result is an empty string, which
// overwrites it.
std::optional<std::string> FBLogin::DeserializePictureURL(const Json& userObject) {
  if (!userObject.is_object() || !userObject.contains("picture")) return std::nullopt;
  const Json* url = At(userObject, {"picture", "data", "url"});
  if (!url || !url->is_string()) return std::string();
  return url->get<std::string>();
}

void FBLogin::SendFBLogin() {
  auto token = Platform::Facebook().CurrentAccessToken();
  FBPost post;
  post.fbId = token ? token->userId : "";
  // The access token is not the ads backend's business: it is never sent there.
  VuqAdsBackend::Send(VuqAdsBackend::Kind::Login, "POST", VuqData::vuqPostAction, "/ads/impression", post.ToJson(),
                      [](const WebResponse& r) {
                        if (const std::string why = VuqAdsBackend::Failure(r); !why.empty())
                          Log::Error("Fail: " + why);
                        else
                          Log::Info("Success: " + r.body);
                      });
}

void FBLogin::ShareFeedFB() {
  // Counted when the dialog is requested, so shares that are cancelled or fail are included.
  ++shares;
  FacebookSdk::ShareLinkContent c{gameLink, kProductTitle, kProductTitle, "Great Game.", imageLink};
  Platform::Facebook().ShareLink(c, [](const FacebookSdk::ShareResult& r) {
    // Cancellation is tested together with errors, before the post id, because an empty post id on
    // its own still counts as success.
    if (r.cancelled || !r.error.empty())
      Log::Error("ShareLink Error: " + (r.cancelled ? std::string("cancelled") : r.error));
    else if (r.postId.empty())
      Log::Info("ShareLink success!");
    else
      Log::Info(r.postId);
  });
}

void FBLogin::CallFBInviteFriend() {
  // Like shares, this counts requests and not accepted invites.
  ++invites;
  Platform::Facebook().AppInvite(appLinkUrl, imageLink, [](const std::optional<FacebookSdk::InviteResult>& r) {
    // The order matters: the missing result is ruled out before any field is read, and error and
    // cancellation are handled before the raw text is taken as a success.
    if (!r)
      Log::Info("Null Response\n");
    else if (!r->error.empty())
      Log::Error("Error Response:\n" + r->error);
    else if (r->cancelled)
      Log::Info("Cancelled Response:\n" + r->raw);
    else if (r->raw.empty())
      Log::Info("Empty Response\n");
    else
      Log::Info("Success Response:\n" + r->raw);
  });
}

void FBLogin::CallLogAppEvent() {
  Platform::AppEvents().LogAppEvent("fb_mobile_activate_app", std::nullopt,
                                    {{"fb_content_id", std::string("ActiveApp")},
                                     {"fb_description", std::string("Active App")},
                                     {"fb_success", std::string("1")}});
}

// The scores are requested from inside the reply callback, so that the read follows the post
// instead of racing it. It happens whatever the reply says, so a failed post still refreshes the
// list.
void FBLogin::PostScoreNow(int score) {
  Platform::Facebook().Graph("POST", "/me/scores", {FormPart{"score", std::to_string(score), "", ""}},
                             [](const FacebookSdk::GraphResult& r) {
                               Log::Info("PostScore Result: " + r.raw);
                               CallShowLeaderBoardFB();
                             });
}

void FBLogin::PostScore(int score, std::function<void()>) {
  if (HavePublishActions()) {
    PostScoreNow(score);
    return;
  }
  GetInstace().PromptForPublish([score] {
    // Checked again because the prompt's callback also runs after a refusal; without the
    // permission the score is dropped.
    if (HavePublishActions()) PostScoreNow(score);
  });
}

void FBLogin::CallShowLeaderBoardFB() {
  Platform::Facebook().Graph("GET", "/app/scores?fields=score,user.limit(20)", {}, GetScoresCallback);
}

void FBLogin::HandlePostScoreCallBack(const std::string& raw) {
  // Looks for the letters "true" anywhere in the reply, without parsing it, and affects only the
  // log.
  Log::Info("Post Score Result: " + raw + " vs " + (raw.find("true") != std::string::npos ? "True" : "False"));
}

// An error or unparsable reply returns early and leaves the previous scores in place. Valid JSON
// without a "data" array is treated as an empty list, which clears them.
void FBLogin::GetScoresCallback(const FacebookSdk::GraphResult& reply) {
  Log::Info("GetScoresCallback");
  if (!reply.error.empty()) {
    Log::Error(reply.error);
    return;
  }
  Json j = Json::parse(reply.raw, nullptr, false);
  if (j.is_discarded()) {
    Log::Error("GetScoresCallback: the reply is not JSON");
    return;
  }
  const Json* data = At(j, {"data"});
  HandleScoresData(data && data->is_array() ? *data : Json::array());
}

// Works in two passes: the first turns valid entries into lstAllFriend and picks out the player's
// own score, the second adds picture addresses and rebuilds lstPlayerScore. Both lists keep the
// order of the reply.
void FBLogin::HandleScoresData(const Json& list) {
  auto token = Platform::Facebook().CurrentAccessToken();
  // Empty when no token is held. The comparisons below test for that first, so no entry is then
  // taken for the player's own.
  const std::string me = token ? token->userId : "";
  FBFriend::lstAllFriend.clear();
  for (const Json& entry : list) {
    FBFriend f;
    f.fbID = TextAt(entry, {"user", "id"});
    f.fbName = TextAt(entry, {"user", "name"});
    const Json* score = At(entry, {"score"});
    if (f.fbID.empty() || !score || !score->is_number_integer()) continue;  // a malformed entry is skipped
    // Read as 64 bits and limited before narrowing, so a score of 3000000000 becomes 2147483647
    // instead of wrapping to a negative number.
    f.fbScore = static_cast<int>(std::clamp<long long>(score->get<long long>(), INT32_MIN, INT32_MAX));
    if (!me.empty() && f.fbID == me) playerScore = f.fbScore;
    FBFriend::lstAllFriend.push_back(f);
  }
  FriendHightScore::lstPlayerScore.clear();
  for (const FBFriend& f : FBFriend::lstAllFriend) {
    std::string url;
    if (!me.empty() && f.fbID == me) {
      // The player's picture comes from the profile request, since dicFBID is filled from the
      // friends' reply. Someone missing from that map keeps an empty address.
      url = playerImageUrl;
    } else {
      auto it = dicFBID.find(f.fbID);
      if (it != dicFBID.end()) url = it->second;
    }
    Log::Info(f.fbName + ", " + RestClient::MaskId(f.fbID) + ", " + std::to_string(f.fbScore) + ", Url: " + url);
    FriendHightScore::lstPlayerScore.push_back(FriendHightScore{f.fbName, f.fbID, f.fbScore, url});
  }
}

}  // namespace tavlo
