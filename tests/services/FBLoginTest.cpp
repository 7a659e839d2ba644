// The social helper over the SDK stand-in and Graph on a scripted server: the read login and what
// follows it, the publish permission before a score post, shares, invites, the friends board data
// and the screenshot upload.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "VuqTestUtil.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "services/FBLeaderBoard.h"
#include "services/FBLogin.h"

namespace tavlo {
namespace {

using test::ScriptedServer;
using test::VuqTest;

class FBLoginTest : public VuqTest {
 protected:
  void SetUp() override {
    VuqTest::SetUp();
    sdk().graphBaseUrl = server.base() + "/graph";
  }
  static LocalFacebookSdk& sdk() { return LocalFacebookSdk::Instance(); }
  // Returns copies in the order the server saw them, so a test may sort or keep them without
  // touching the log.
  std::vector<ScriptedServer::Seen> Graph() const {
    std::vector<ScriptedServer::Seen> out;
    for (auto& r : server.requests())
      if (r.path.rfind("/graph", 0) == 0) out.push_back(r);
    return out;
  }
};

TEST_F(FBLoginTest, AReadLoginQueriesProfileAndFriendsAndReportsWithoutTheToken) {
  const std::string me = LocalFacebookSdk::TestUserId();
  server.Script("GET", "/graph/me", {200, R"({"id":"1","name":"Me","picture":{"data":{"url":"https://pic/me"}}})"});
  // The list mixes good and bad entries on purpose. The first picture for the repeated id 7 wins,
  // 8 has no picture and is dropped, the entries without an id or that are no object are skipped,
  // and the numeric id 9 becomes the text "9".
  server.Script("GET", "/graph/" + me + "/friends",
                {200, R"({"data":[{"id":"7","picture":{"data":{"url":"https://pic/7a"}}},
                                  {"id":"7","picture":{"data":{"url":"https://pic/7b"}}},
                                  {"id":"8"},{"picture":1},"junk",{"id":9,"picture":{"data":{"url":"https://pic/9"}}}]})"});
  int called = 0;
  FBLogin::GetInstace().PromptForFBLogin([&] { ++called; });
  Frames(1);
  ASSERT_TRUE(sdk().AcceptLogin());
  // Three requests are due: the profile query, the friends query and the login report.
  WaitRequests(3);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(FBLogin::fbUserID, me);
  EXPECT_EQ(FBLogin::playerImageUrl, "https://pic/me");
  EXPECT_EQ(FBLogin::dicFBID, (std::map<std::string, std::string>{{"7", "https://pic/7a"}, {"9", "https://pic/9"}}));
  auto graph = Graph();
  ASSERT_EQ(graph.size(), 2u);
  // Both are in flight at once: they may reach the server in either order.
  std::sort(graph.begin(), graph.end(), [](auto& a, auto& b) { return a.target > b.target; });
  EXPECT_EQ(graph[0].target, "/graph/me?fields=id,name,picture.width(120).height(120)");
  EXPECT_EQ(graph[1].target, "/graph/" + me + "/friends?fields=id,name,picture.width(128).height(128)&limit=100");
  const std::string token = sdk().CurrentAccessToken()->tokenString;
  EXPECT_EQ(graph[0].Header("Authorization"), "Bearer " + token);
  // The token belongs in the header alone; in the address it could end up wherever addresses are
  // logged.
  EXPECT_EQ(graph[0].target.find(token), std::string::npos);
  // The login report: the user id only, never the token.
  ScriptedServer::Seen report;
  for (auto& r : server.requests())
    if (r.path == "/api/v2/apps/0/ads/impression") report = r;
  // If no report was sent, the record is still empty and this comparison fails, so it also proves
  // that the report exists.
  EXPECT_EQ(report.body, R"({"fbId":")" + me + R"(","token":""})");
  for (auto& l : logLines) {
    EXPECT_EQ(l.find(token), std::string::npos) << l;
    EXPECT_EQ(l.find(me), std::string::npos) << l;  // ids are masked
  }
}

TEST_F(FBLoginTest, ACancelledLoginLogsItAndStillCallsBack) {
  int called = 0;
  FBLogin::GetInstace().PromptForFBLogin([&] { ++called; });
  Frames(1);
  ASSERT_TRUE(sdk().CancelLogin());
  Frames(2);
  // The caller is told exactly once even after a cancel, so code waiting on the login is not left
  // hanging.
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(Logged("Login cancelled by Player"));
  EXPECT_TRUE(FBLogin::fbUserID.empty());
  // Neither the profile queries nor the login report may follow a cancelled login.
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(FBLoginTest, AScorePostAsksForThePublishPermissionFirstAndPostsOnlyWhenGranted) {
  // Being logged in is not enough to post: this session starts without publish_actions, which is
  // why the prompt appears.
  sdk().SetLoggedIn("42");
  server.Script("POST", "/graph/me/scores", {200, "true"});
  server.Script("GET", "/graph/app/scores", {200, R"({"data":[]})"});
  // Refused: nothing is posted.
  FBLogin::PostScore(77, nullptr);
  Frames(1);
  EXPECT_EQ(sdk().lastPermissions(), std::vector<std::string>{"publish_actions"});
  ASSERT_TRUE(sdk().CancelLogin());
  // Extra frames give a wrongly sent post time to show up before the log is checked for being
  // empty.
  Frames(3);
  EXPECT_TRUE(Graph().empty());
  EXPECT_TRUE(Logged("Me Jux - Not Logged In"));
  // Granted: the score goes as a form field, then the scores are read.
  FBLogin::PostScore(77, nullptr);
  Frames(1);
  // The earlier refusal is not remembered as final: the second PostScore asks again, and this time
  // it is granted.
  ASSERT_TRUE(sdk().AcceptLogin());
  // Two requests are due, the post and then the read of the scores. Their order is fixed, so the
  // list needs no sorting here.
  WaitRequests(2);
  EXPECT_TRUE(FBLogin::HavePublishActions());
  auto graph = Graph();
  ASSERT_EQ(graph.size(), 2u);
  EXPECT_EQ(graph[0].method, "POST");
  EXPECT_EQ(graph[0].path, "/graph/me/scores");
  ASSERT_EQ(graph[0].form.size(), 1u);
  EXPECT_EQ(graph[0].form[0].name, "score");
  EXPECT_EQ(graph[0].form[0].content, "77");
  EXPECT_EQ(graph[1].target, "/graph/app/scores?fields=score,user.limit(20)");
  // With the permission it posts at once.
  server.Forget();
  FBLogin::PostScore(80, nullptr);
  WaitRequests(2);
  EXPECT_EQ(Graph().size(), 2u);
}

TEST_F(FBLoginTest, SharesAndInvitesLogWhatTheSdkAnswered) {
  FBLogin::ShareFeedFB();
  Frames(2);
  ASSERT_EQ(sdk().sharedLinks().size(), 1u);
  EXPECT_EQ(sdk().sharedLinks()[0].caption, "Great Game.");
  EXPECT_EQ(sdk().sharedLinks()[0].link, FBLogin::gameLink);
  EXPECT_TRUE(Logged("local-post"));
  // The first member is the cancelled flag. Without a cancel or an error the share counts as a
  // success, even with no post id.
  sdk().shareAnswer = {false, "", ""};
  FBLogin::ShareFeedFB();
  Frames(2);
  EXPECT_TRUE(Logged("ShareLink success!"));
  // A cancelled share is logged on the error line, with nothing after the colon because there is
  // no error text.
  sdk().shareAnswer = {true, "", ""};
  FBLogin::ShareFeedFB();
  Frames(2);
  EXPECT_TRUE(Logged("ShareLink Error: "));

  struct Case {
    // An empty optional stands for no answer at all, which is logged differently from an answer
    // whose fields are empty.
    std::optional<FacebookSdk::InviteResult> answer;
    std::string line;
  };
  // One case for each branch of the invite callback: no answer, error, cancelled, empty and
  // success.
  for (const Case& c : std::vector<Case>{{std::nullopt, "Null Response\n"},
                                         {FacebookSdk::InviteResult{false, "boom", ""}, "Error Response:\nboom"},
                                         {FacebookSdk::InviteResult{true, "", "{}"}, "Cancelled Response:\n{}"},
                                         {FacebookSdk::InviteResult{false, "", ""}, "Empty Response\n"},
                                         {FacebookSdk::InviteResult{false, "", "ok"}, "Success Response:\nok"}}) {
    sdk().inviteAnswer = c.answer;
    FBLogin::CallFBInviteFriend();
    Frames(2);
    EXPECT_TRUE(Logged(c.line)) << c.line;
  }
  // The counters count calls, not successes: the cancelled share is among the 3, and the failed
  // and cancelled invites are among the 5.
  EXPECT_EQ(FBLogin::shares, 3);
  EXPECT_EQ(FBLogin::invites, 5);
}

TEST_F(FBLoginTest, GraphGoesNowhereInClearAndFailsOfflineWithoutABase) {
  sdk().SetLoggedIn("42");
  std::string error;
  sdk().graphBaseUrl = "http://graph.example.com";
  // The callback writes to a local by reference, so the frames that deliver it must run before the
  // test ends.
  sdk().Graph("GET", "/me", {}, [&](const FacebookSdk::GraphResult& r) { error = r.error; });
  Frames(2);
  // A plain http base is refused with an error through the callback, so the caller learns of it
  // like any other failure.
  EXPECT_NE(error.find("not https"), std::string::npos);
  sdk().graphBaseUrl = "";
  sdk().Graph("GET", "/me", {}, [&](const FacebookSdk::GraphResult& r) { error = r.error; });
  Frames(2);
  EXPECT_EQ(error, "offline");
}

TEST_F(FBLoginTest, TheScoresReplyBecomesTheBoardWithThePlayersOwnPicture) {
  sdk().SetLoggedIn("1");
  FBLogin::playerImageUrl = "https://pic/me";
  FBLogin::dicFBID = {{"2", "https://pic/2"}};
  // The callback is fed directly, error first and body second, so no server is involved. Five
  // entries come in and four rows come out, because a score of "lots" is not a number.
  FBLogin::GetScoresCallback({"", R"({"data":[
      {"user":{"id":"2","name":"Ann"},"score":50},
      {"user":{"id":"1","name":"Me"},"score":40},
      {"user":{"id":"3","name":"Bo"},"score":30},
      {"user":{"id":"4","name":"Cy"},"score":"lots"},
      {"user":{"id":"5","name":"Di"},"score":10}]})"});
  ASSERT_EQ(FBLogin::FriendHightScore::lstPlayerScore.size(), 4u);
  // This is a reference to the static list, not a copy, so the later checks see what the next
  // callbacks do to it.
  auto& rows = FBLogin::FriendHightScore::lstPlayerScore;
  // A picture comes from one of two places: the friends map for Ann, and playerImageUrl for the
  // logged-in player 1. Bo is in neither, so his address stays empty but his row is kept.
  EXPECT_EQ(rows[0].url, "https://pic/2");
  EXPECT_EQ(rows[1].url, "https://pic/me");
  EXPECT_EQ(rows[2].url, "");
  // The player's own score is taken from the row whose id matches the logged-in user.
  EXPECT_EQ(FBLogin::playerScore, 40);
  EXPECT_EQ(FBFriend::lstAllFriend.size(), 4u);
  // A failed query leaves the lists as they were; a reply without "data" empties them.
  FBLogin::GetScoresCallback({"HTTP 500", ""});
  EXPECT_EQ(rows.size(), 4u);
  FBLogin::GetScoresCallback({"", "{}"});
  EXPECT_TRUE(rows.empty());
}

TEST_F(FBLoginTest, TheBoardGivesMedalsToTheFirstThreeAndABadgeFromTheFourth) {
  server.Script("GET", "/avatar.png", {200, "", "image/png"});
  // Scores run from 100 down to 97 in list order, so the list position and the rank agree.
  for (int i = 0; i < 4; ++i)
    FBLogin::FriendHightScore::lstPlayerScore.push_back(
        {"P" + std::to_string(i), std::to_string(i), 100 - i, server.base() + "/avatar.png"});
  FBLeaderBoard* board = FBLeaderBoard::Build(nullptr);
  // Each row requests its own picture, so four are due although all share one address.
  WaitRequests(4);
  Frames(2);
  auto rows = board->rows();
  ASSERT_EQ(rows.size(), 4u);
  // The fourth sprite is the plain one for rows without a medal; row i is compared with entry i.
  const Sprite medals[] = {board->spr1, board->spr2, board->spr3, board->spr4};
  for (size_t i = 0; i < 4; ++i) {
    GameObject* row = rows[i].get();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->name, "P" + std::to_string(i));
    EXPECT_EQ(row->GetComponent<Image>()->sprite, medals[i]);
    // Row parts are found by position: child 2 holds the score and child 3 the badge. Changing the
    // row's layout means changing these numbers.
    GameObject* badge = row->transform().children()[3]->gameObject();
    EXPECT_EQ(badge->activeSelf(), i == 3);
    EXPECT_EQ(row->transform().children()[2]->gameObject()->GetComponent<Text>()->text, std::to_string(100 - i));
  }
  // The badge shows the rank counted from one, so index 3 reads "4".
  EXPECT_EQ(rows[3]->transform().children()[3]->gameObject()->GetComponentInChildren<Text>(true)->text, "4");
  EXPECT_TRUE(board->scrolledToTop());
}

TEST_F(FBLoginTest, TheScreenShareUploadsAPngOfTheScreen) {
  sdk().SetLoggedIn("42");
  server.Script("POST", "/graph/me/photos", {200, "{}"});
  VuqScripts* vuq = MakeService();
  // Collecting the answers in a list checks their number and order as well as their values.
  std::vector<bool> shared;
  vuq->ShareScreen([&](bool ok) { shared.push_back(ok); });
  WaitRequests(1);
  EXPECT_EQ(shared, std::vector<bool>{true});
  EXPECT_TRUE(Logged("screen share: uploaded"));
  auto graph = Graph();
  ASSERT_EQ(graph.size(), 1u);
  EXPECT_EQ(graph[0].path, "/graph/me/photos");
  ASSERT_EQ(graph[0].form.size(), 1u);
  EXPECT_EQ(graph[0].form[0].name, "image");
  EXPECT_EQ(graph[0].form[0].filename, "Screenshot.png");
  // The image reader works on these bytes in place, so graph has to stay alive until the picture
  // is decoded.
  const std::string& png = graph[0].form[0].content;
  SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
  // The 1 hands the reader over to SDL_image, which closes it even if decoding fails; only the
  // surface is left to free.
  SDL_Surface* shot = IMG_LoadTyped_RW(rw, 1, "PNG");
  ASSERT_NE(shot, nullptr);
  // Decoding the upload and comparing its size shows that the whole 1280 by 720 screen was sent,
  // not just some valid PNG.
  EXPECT_EQ(shot->w, 1280);
  EXPECT_EQ(shot->h, 720);
  SDL_FreeSurface(shot);

  // A refused upload is a failure, not a share.
  server.Script("POST", "/graph/me/photos", {500, "{}"});
  // The first share logged "uploaded", so the log is cleared for the last check to speak about the
  // second share alone.
  logLines.clear();
  vuq->ShareScreen([&](bool ok) { shared.push_back(ok); });
  // The request log was not emptied, so the total to wait for is 2, the first upload included.
  WaitRequests(2);
  EXPECT_EQ(shared, (std::vector<bool>{true, false}));
  EXPECT_TRUE(Logged("screen share failed: HTTP 500"));
  EXPECT_FALSE(Logged("screen share: uploaded"));
}

}  // namespace
}  // namespace tavlo
