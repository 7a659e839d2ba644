// Backend sign-in through the social SDK stand-in: a table over the SDK's and the backend's
// answers, what is stored, the player id that follows, and where the token may go.
#include <gtest/gtest.h>

#include "BackendTestUtil.h"
#include "engine/core/Time.h"
#include "services/FacebookHelper.h"
#include "services/GameServices.h"
#include "services/VuqSysSDK.h"

namespace tavlo {
namespace {

using test::BackendTest;

// Each test scripts the backend's login reply, starts a sign-in through Login, and runs frames so
// that the SDK and then the HTTP reply can arrive. It then reads the outcome from four places: the
// callback counts, the requests the server recorded, PlayerPrefs, and the player id GameServices
// gives.
class SignInTest : public BackendTest {
 protected:
  LocalFacebookSdk& sdk() { return LocalFacebookSdk::Instance(); }
  // Both outcomes are counted, so a callback that is missing, doubled or on the wrong side shows
  // up. The message starts as "unset" because a backend failure reports an empty one, which must
  // differ from no report.
  struct Result {
    int failures = 0, successes = 0;
    std::string message = "unset";
  };
  // The callbacks hold r by reference and fire in later frames, so the Result must outlive the
  // frames run after this call.
  void Login(Result& r) {
    FacebookHelper::Instance().Login(
        [&r](const std::string& m) {
          ++r.failures;
          r.message = m;
        },
        [&r] { ++r.successes; });
  }
};

TEST_F(SignInTest, TheSdkAndBackendAnswersDecideTheOutcome) {
  enum class Sdk { AlreadyIn, Accept, Cancel, Fail, InitFails };
  struct Case {
    const char* what;
    Sdk sdk;
    int backendStatus;
    bool success;
    const char* message;
    int loginScreens;
    int backendCalls;
  };
  // Rows that never get past the SDK still script a 200. Their backendCalls of 0 shows that the
  // reply was not even asked for.
  const Case cases[] = {
      {"already logged in", Sdk::AlreadyIn, 200, true, "", 0, 1},
      {"accepted", Sdk::Accept, 200, true, "", 1, 1},
      {"cancelled", Sdk::Cancel, 200, false, FacebookHelper::kCancelled, 1, 0},
      {"login failed", Sdk::Fail, 200, false, FacebookHelper::kCancelled, 1, 0},
      {"init fails", Sdk::InitFails, 200, false, FacebookHelper::kInitFailed, 0, 0},
      {"backend 500", Sdk::Accept, 500, false, "", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share one test body, so each starts from a clean engine, store and request list.
    // Otherwise the user id stored by "accepted" would still be there when "cancelled" expects no
    // key.
    Engine::Get().Reset();
    PlayerPrefs::DeleteAll();
    server.Forget();
    server.Script("POST", FacebookHelper::LOGIN_PATH, {c.backendStatus, "{}"});
    if (c.sdk == Sdk::AlreadyIn) sdk().SetLoggedIn("5551");
    if (c.sdk == Sdk::InitFails) sdk().initFails = true;
    // Read before the sign-in: this is the id a failed attempt must leave in place.
    const std::string deviceId = GameServices::Instance().PlayerId();
    Result r;
    Login(r);
    // The login screen has to be open before it can be accepted, cancelled or failed.
    Frames(2);
    if (c.sdk == Sdk::Accept) {
      EXPECT_TRUE(sdk().AcceptLogin());
    }
    if (c.sdk == Sdk::Cancel) {
      EXPECT_TRUE(sdk().CancelLogin());
    }
    if (c.sdk == Sdk::Fail) {
      EXPECT_TRUE(sdk().FailLogin());
    }
    Frames(3);
    EXPECT_EQ(r.successes, c.success ? 1 : 0);
    EXPECT_EQ(r.failures, c.success ? 0 : 1);
    // The message is compared on failures only; the empty text in the success rows is never looked
    // at.
    if (!c.success) {
      EXPECT_EQ(r.message, c.message);
    }
    EXPECT_EQ(sdk().loginScreens(), c.loginScreens);
    if (c.loginScreens) {
      EXPECT_EQ(sdk().lastPermissions(), (std::vector<std::string>{"public_profile", "email"}));
    }
    EXPECT_EQ(static_cast<int>(server.requests().size()), c.backendCalls);
    EXPECT_EQ(FacebookHelper::IsLoggedIn(), c.success);
    EXPECT_EQ(PlayerPrefs::HasKey(FacebookHelper::KEY_FACEBOOK_USER_ID), c.success);
    // An existing session keeps the id it was set up with, so the first row ends with the player
    // id "fb:5551"; the accepted dialog yields the SDK's own test user.
    const std::string userId = c.sdk == Sdk::AlreadyIn ? "5551" : LocalFacebookSdk::TestUserId();
    EXPECT_EQ(GameServices::Instance().PlayerId(), c.success ? "fb:" + userId : deviceId);
    if (c.backendCalls) {
      auto body = server.requests()[0].body;
      // The body must hold exactly these two members, so an extra field sent along fails here as
      // well.
      EXPECT_EQ(Members(body), (std::vector<std::string>{"fbId", "fbToken"}));
      EXPECT_EQ(body.find('\n'), std::string::npos) << "compact";
      EXPECT_EQ(Json::parse(body)["fbId"], userId);
    }
  }
}

TEST_F(SignInTest, AfterASignInTheNextBoardRequestOfTheSameRunUsesTheFacebookId) {
  server.Script("POST", FacebookHelper::LOGIN_PATH, {200, "{}"});
  // Asking for the id before the sign-in makes the test cover a change from device id to Facebook
  // id within one run.
  EXPECT_EQ(GameServices::Instance().PlayerId(), VuqSysSDK::Instance().DeviceId());
  sdk().SetLoggedIn("777");
  Result r;
  Login(r);
  Frames(3);
  ASSERT_EQ(r.successes, 1);
  GameServices::Instance().FetchLeaderboard(1, "lifetime", 10, 5, nullptr);
  Frames(3);
  ASSERT_EQ(server.requests().size(), 2u);
  // Request 0 is the sign-in and request 1 the board. The colon of "fb:777" is percent-encoded as
  // %3A in the query.
  EXPECT_NE(server.requests()[1].target.find("playerId=fb%3A777"), std::string::npos) << server.requests()[1].target;
  // The next run reads it back from the store.
  GameServices::ResetState();
  EXPECT_EQ(GameServices::Instance().PlayerId(), "fb:777");
}

TEST_F(SignInTest, TheTokenNeverReachesTheLogOrTheStore) {
  server.Script("POST", FacebookHelper::LOGIN_PATH, {200, "{\"session\":\"s3cr3t-session\"}"});
  ::testing::internal::CaptureStderr();
  Result r;
  Login(r);
  Frames(2);
  sdk().AcceptLogin();
  Frames(3);
  // The capture ends before the first ASSERT, so an early return cannot leave stderr captured.
  const std::string log = ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(r.successes, 1);
  const std::string token = sdk().CurrentAccessToken()->tokenString;
  // An empty token would be found at position 0 of any text, so the searches below only mean
  // something for a non-empty one.
  ASSERT_FALSE(token.empty());
  EXPECT_NE(Json::parse(server.requests()[0].body)["fbToken"], "");
  EXPECT_EQ(log.find(token), std::string::npos) << log;
  EXPECT_EQ(log.find("s3cr3t-session"), std::string::npos) << "the reply is not logged either";
  EXPECT_EQ(log.find("Post body"), std::string::npos);
  for (auto& e : PlayerPrefs::All()) EXPECT_EQ(e.text.find(token), std::string::npos) << e.key;
}

TEST_F(SignInTest, TwoLoginsReportOnlyToTheLastCallbacksOnce) {
  server.Script("POST", FacebookHelper::LOGIN_PATH, {200, "{}"});
  Result first, second;
  Login(first);
  Frames(2);
  // The second call comes while the first one's dialog is still open. It takes over the callbacks,
  // and the first caller hears nothing, not even a failure.
  Login(second);
  Frames(2);
  EXPECT_EQ(sdk().loginScreens(), 1) << "one dialog for both";
  sdk().AcceptLogin();
  Frames(4);
  EXPECT_EQ(first.successes + first.failures, 0);
  EXPECT_EQ(second.successes, 1);
  EXPECT_EQ(second.failures, 0);
}

TEST_F(SignInTest, TheLoginScreenHoldsTheGameAndGivesBackItsTimeScale) {
  server.Script("POST", FacebookHelper::LOGIN_PATH, {200, "{}"});
  // A scale other than 1 tells giving back the old value apart from resetting to 1.
  Time::timeScale = 0.5f;
  Result r;
  Login(r);
  Frames(2);
  EXPECT_TRUE(sdk().loginDialogShown());
  EXPECT_EQ(Time::timeScale, 0.f);
  sdk().CancelLogin();
  // No frame runs after CancelLogin, so the dialog and the time scale must be back by the time it
  // returns.
  EXPECT_FALSE(sdk().loginDialogShown());
  EXPECT_EQ(Time::timeScale, 0.5f);
}

TEST_F(SignInTest, ALogOutClearsTheStoredIdentity) {
  server.Script("POST", FacebookHelper::LOGIN_PATH, {200, "{}"});
  sdk().SetLoggedIn("42");
  Result r;
  Login(r);
  Frames(3);
  // Written by hand after the sign-in, so that its absence below shows the log-out deletes this
  // key too.
  PlayerPrefs::SetInt("succes", 1);
  ASSERT_EQ(GameServices::Instance().PlayerId(), "fb:42");
  FacebookHelper::Instance().LogOut();
  EXPECT_FALSE(FacebookHelper::IsLoggedIn());
  EXPECT_FALSE(PlayerPrefs::HasKey(FacebookHelper::KEY_FACEBOOK_USER_ID));
  EXPECT_FALSE(PlayerPrefs::HasKey("succes"));
  EXPECT_EQ(GameServices::Instance().PlayerId(), VuqSysSDK::Instance().DeviceId());
}

}  // namespace
}  // namespace tavlo
