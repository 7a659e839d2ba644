#pragma once
// Signs the player in to the game backend with the social network's account: the SDK is started
// and the player logged in when needed, then the user id and access token go to the backend, and a
// success stores the login state and switches the leaderboard's player id to "fb:" + the user id.
// The token is never logged or stored, and goes only over https (or to this machine). A log-out
// of the SDK clears the stored identity, so later scores are not filed under the old account.
#include <functional>
#include <string>

#include "services/platform/Signal.h"

namespace tavlo {

class FacebookHelper {
 public:
  static constexpr const char* LOGIN_PATH = "/v1/games/facebook/login";
  static constexpr const char* KEY_FACEBOOK_LOGGED_IN = "vuq_is_fb_logged_in";
  static constexpr const char* KEY_FACEBOOK_USER_ID = "vuq_facebook_user_id";
  static constexpr const char* kInitFailed = "Failed to initialize the Facebook SDK";
  static constexpr const char* kCancelled = "User cancelled login";

  using OnLoginFailedEvent = std::function<void(const std::string& message)>;
  using OnLoginSuccessEvent = std::function<void()>;

  static FacebookHelper& Instance();  // made once, on first use (thread-safe)

  static bool IsLoggedIn();
  static std::string FacebookUserId();

  // Exactly one of the two is called later, once; a second Login replaces both.
  void Login(OnLoginFailedEvent onLoginFailed, OnLoginSuccessEvent onLoginSuccess);
  // Logs the SDK out; the stored identity goes with it.
  void LogOut();

  // Multicast handlers of the pending reports (Login replaces the pending callbacks outright).
  Signal<const std::string&> loginFailedHandlers;
  Signal<> loginSuccessHandlers;

  static void ResetState();

 private:
  FacebookHelper() = default;
  void AfterInit();
  void BackendSignIn();
  void ReportFailure(const std::string& message);
  void ReportSuccess();
  void ClearIdentity();
  OnLoginFailedEvent onLoginFailed;
  OnLoginSuccessEvent onLoginSuccess;
  int logoutToken_ = 0;
  void* logoutSdk_ = nullptr;
};

}  // namespace tavlo
