/*
 * Signs the player in to the game's backend with a social account and remembers the result in
 * PlayerPrefs. Login stores the two callbacks and initialises the SDK if needed; AfterInit asks
 * for an SDK login unless one exists, and BackendSignIn exchanges the token for a backend session.
 * Each of these paths ends in ReportSuccess or ReportFailure. Because one pair of callbacks is
 * held, a second Login replaces those of a login still in progress.
 */
#include "services/FacebookHelper.h"

#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "services/GameServices.h"
#include "services/RestClient.h"
#include "services/platform/Platform.h"

namespace tavlo {

namespace {
float& TimeScaleBeforeHide() {
  static float v = 1;
  return v;
}
}  // namespace

FacebookHelper& FacebookHelper::Instance() {
  static FacebookHelper* h = [] {
    auto* f = new FacebookHelper();
    Engine::Get().AddSystem(FramePhase::Reset, "facebook helper reset", [] { FacebookHelper::ResetState(); });
    return f;
  }();
  // Watch the SDK in use for log-outs (a phone build may install another one).
  FacebookSdk& sdk = Platform::Facebook();
  // Compared on each call, so the log-out handler is added once per SDK object and added again
  // only when Platform returns a different one.
  if (h->logoutSdk_ != &sdk) {
    h->logoutSdk_ = &sdk;
    h->logoutToken_ = sdk.onLoggedOut.Add([] { FacebookHelper::Instance().ClearIdentity(); });
  }
  return *h;
}

// Reads the mark stored after a successful backend sign-in, not the SDK's session, so the answer
// survives a restart.
bool FacebookHelper::IsLoggedIn() { return PlayerPrefs::GetInt(KEY_FACEBOOK_LOGGED_IN, 0) != 0; }
std::string FacebookHelper::FacebookUserId() { return PlayerPrefs::GetString(KEY_FACEBOOK_USER_ID, ""); }

void FacebookHelper::Login(OnLoginFailedEvent failed, OnLoginSuccessEvent success) {
  onLoginFailed = std::move(failed);
  onLoginSuccess = std::move(success);
  FacebookSdk& sdk = Platform::Facebook();
  if (sdk.IsInitialized()) {
    AfterInit();
    return;
  }
  // While the SDK's screens cover the game it stands still; uncovering brings back the time scale
  // it had, so a paused screen stays paused.
  sdk.Init([] { FacebookHelper::Instance().AfterInit(); },
           [](bool shown) {
             if (!shown) {
               TimeScaleBeforeHide() = Time::timeScale;
               Time::timeScale = 0;
             } else {
               Time::timeScale = TimeScaleBeforeHide();
             }
           });
}

void FacebookHelper::AfterInit() {
  FacebookSdk& sdk = Platform::Facebook();
  if (!sdk.IsInitialized()) {
    Log::Info(kInitFailed);
    ReportFailure(kInitFailed);
    return;
  }
  if (sdk.IsLoggedIn()) {
    BackendSignIn();
    return;
  }
  // The result argument is ignored: the SDK's login state decides, so an error is reported with
  // the same message as a cancellation.
  sdk.LogInWithReadPermissions({"public_profile", "email"}, [](const FacebookSdk::LoginResult&) {
    FacebookHelper& self = FacebookHelper::Instance();
    if (Platform::Facebook().IsLoggedIn()) {
      self.BackendSignIn();
    } else {
      Log::Info(kCancelled);
      self.ReportFailure(kCancelled);
    }
  });
}

void FacebookHelper::BackendSignIn() {
  auto token = Platform::Facebook().CurrentAccessToken();
  if (!token) {
    ReportFailure(kCancelled);
    return;
  }
  Json body = Json::object();
  body["fbId"] = token->userId;
  body["fbToken"] = token->tokenString;
  // Copied into the reply handler, because the token may have changed or gone by the time the
  // backend answers.
  const std::string userId = token->userId;
  RestClient::SendPostRequest(
      LOGIN_PATH, body.dump(),
      [userId](int64_t status, const std::string& message, const std::string& data) {
        FacebookHelper& self = FacebookHelper::Instance();
        // The reply may carry session data: only its size goes to the log.
        Log::Info("Vuq Message: " + message);
        Log::Info("Vuq Data: <" + std::to_string(data.size()) + " bytes>");
        // Nothing is stored before the backend accepts the token; with another status the earlier
        // identity stays as it was.
        if (status == 200) {
          PlayerPrefs::SetInt(KEY_FACEBOOK_LOGGED_IN, 1);
          PlayerPrefs::SetString(KEY_FACEBOOK_USER_ID, userId);
          GameServices::Instance().playerId = "fb:" + userId;
          self.ReportSuccess();
        } else {
          self.ReportFailure(message);
        }
      },
      RestClient::Body::Secret);
}

void FacebookHelper::ReportFailure(const std::string& message) {
  // Both callbacks are cleared before the call, so each fires at most once and may itself start a
  // new Login without having its fresh callbacks wiped afterwards.
  auto cb = std::move(onLoginFailed);
  onLoginFailed = nullptr;
  onLoginSuccess = nullptr;
  if (cb) cb(message);
  loginFailedHandlers.Raise(message);
}

void FacebookHelper::ReportSuccess() {
  auto cb = std::move(onLoginSuccess);
  onLoginSuccess = nullptr;
  onLoginFailed = nullptr;
  if (cb) cb();
  loginSuccessHandlers.Raise();
}

// The stored identity is erased by ClearIdentity, through the onLoggedOut handler that Instance
// adds, so a log-out made directly on the SDK is covered too.
void FacebookHelper::LogOut() { Platform::Facebook().LogOut(); }

void FacebookHelper::ClearIdentity() {
  PlayerPrefs::DeleteKey(KEY_FACEBOOK_LOGGED_IN);
  PlayerPrefs::DeleteKey(KEY_FACEBOOK_USER_ID);
  PlayerPrefs::DeleteKey("succes");  // the leaderboard panel's sign-in mark
  GameServices::Instance().playerId.clear();
}

// Drops pending callbacks without calling them. The saved identity and the log-out handler are
// left alone.
void FacebookHelper::ResetState() {
  FacebookHelper& h = Instance();
  h.onLoginFailed = nullptr;
  h.onLoginSuccess = nullptr;
  h.loginFailedHandlers.Clear();
  h.loginSuccessHandlers.Clear();
}

}  // namespace tavlo
