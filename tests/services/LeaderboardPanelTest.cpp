// The leaderboard panel built from scripted replies: rows, gaps, cups, backgrounds, names, the
// once-per-screen fetches, the sign-in button, avatars, and a backend that is not there.
#include <gtest/gtest.h>

#include "BackendTestUtil.h"
#include "TestPng.h"
#include "core/GameDataController.h"
#include "engine/core/Time.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/FacebookHelper.h"
#include "services/GameServices.h"
#include "services/InitElementLeaderboard.h"
#include "services/VuqLeaderboard.h"

namespace tavlo {
namespace {

using test::BackendTest;

// Used both to script replies and to count requests, so the two cannot drift apart. The friends
// list is the same path with "/friends" added.
const std::string kBoardPath = "/v2/games/leaderboards/2342370/scopes/lifetime";

// Built through Json so that quotes or slashes in a name or address are escaped properly. Ranks
// are given by the caller and need not be consecutive, which is how the gap tests get their jumps.
std::string Item(const std::string& id, const std::string& name, int score, int rank, const std::string& avatar = "") {
  Json j = Json::object();
  j["playerId"] = id;
  j["name"] = name;
  j["avatarUrl"] = avatar;
  j["score"] = score;
  j["rank"] = rank;
  return j.dump();
}
// The comma goes before each item but the first, so an empty list gives a valid "items":[].
std::string Board(const std::vector<std::string>& items) {
  std::string s = "{\"status\":\"ongoing\",\"items\":[";
  for (size_t i = 0; i < items.size(); ++i) s += (i ? "," : "") + items[i];
  return s + "]}";
}

// Each test scripts board replies, presses the panel's buttons by calling their handlers, runs a
// few frames and then inspects the rows built under the two list objects. Whether a press sends
// anything depends on state that outlives the press: the board's success flag for the global list,
// and the signed-in key in PlayerPrefs for the friends list.
class PanelTest : public BackendTest {
 protected:
  void SetUp() override {
    BackendTest::SetUp();
    RestClient::deviceId = "device-1";
    // A fixed player id lets a test mark the player's own row by giving an item the id "me".
    GameServices::Instance().playerId = "me";
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>()->Stretch();
    panel = VuqLeaderboard::Build(canvas, canvas, "CloseLeaderboard");
    // The board is reached through its static Instance, which is filled once a frame has run; the
    // assertion stops the test here if it is not.
    Frames(1);
    board = VuqLeaderboard::Instance.get();
    ASSERT_NE(board, nullptr);
    panel->SetActive(true);
  }
  // The rows of a list in order: a gap row is rank 0.
  std::vector<InitElementLeaderboard*> Rows(GameObject* list) {
    // Destroyed children can still be listed under their parent, so they are left out. A gap row
    // has no InitElementLeaderboard and comes back as nullptr, which callers must check before
    // using a row.
    std::vector<InitElementLeaderboard*> out;
    for (Transform* ch : list->transform().children())
      if (!ch->gameObject()->isDestroyed()) out.push_back(ch->gameObject()->GetComponent<InitElementLeaderboard>());
    return out;
  }
  // The whole path has to match, so a friends request is not counted as a global one.
  int Requests(const std::string& path) {
    int n = 0;
    for (auto& r : server.requests())
      if (r.path == path) ++n;
    return n;
  }
  GameObject* panel = nullptr;
  VuqLeaderboard* board = nullptr;
};

TEST_F(PanelTest, RanksWithAJumpGetAGapRowCupsAndTheirBackgrounds) {
  // Seven items with one jump, from rank 5 to 17, must give eight rows: the missing ranks share a
  // single gap row.
  server.Script(
      "GET", kBoardPath,
      {200, Board({Item("me", "Me", 90, 1), Item("b", "B", 80, 2), Item("c", "C", 70, 3), Item("d", "D", 60, 4),
                   Item("e", "E", 50, 5), Item("q", "Q", 20, 17), Item("r", "R", 10, 18)})});
  board->GetLeaderboardClick();
  Frames(3);
  auto rows = Rows(board->content.get());
  ASSERT_EQ(rows.size(), 8u);
  // The 0 marks the place of the gap row, which is skipped before the tables are used further; the
  // -1 below is therefore never an index.
  const int ranks[] = {1, 2, 3, 4, 5, 0, 17, 18};
  // 3: odd ranks, 2: even ranks, 0: the player's own row.
  const int backgrounds[] = {0, 2, 3, 2, 3, -1, 3, 2};
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    if (ranks[i] == 0) {
      EXPECT_EQ(rows[i], nullptr) << "a gap row";
      continue;
    }
    ASSERT_NE(rows[i], nullptr);
    EXPECT_EQ(rows[i]->rank, ranks[i]);
    EXPECT_EQ(rows[i]->txtRank->text, std::to_string(ranks[i]));
    // The player's own background wins over the odd or even one: rank 1 is odd, yet row 0 uses
    // border 0.
    EXPECT_EQ(rows[i]->panelBG->sprite, rows[i]->border[backgrounds[i]]);
    // Only ranks 1 and 2 carry a cup, picked by rank - 1; rank 3 already has none.
    const bool cup = ranks[i] <= 2;
    EXPECT_EQ(rows[i]->imgCup->gameObject()->activeSelf(), cup);
    if (cup) {
      EXPECT_EQ(rows[i]->imgCup->sprite, rows[i]->cup[ranks[i] - 1]);
    }
  }
  EXPECT_EQ(rows[0]->txtName->text, "ME");
  EXPECT_EQ(rows[0]->txtScore->text, "90");
  EXPECT_EQ(rows[0]->border[0], Sprites::Get("lb_border_own"));
  EXPECT_TRUE(board->getSuccessLeaderboard);
}

TEST(RowNameTest, NamesAreCutAtThirteenCodePointsAndShownInUpperCase) {
  struct Case {
    std::string name, shown;
  };
  // Thirteen letters stay whole, while fourteen are cut to the first eleven plus "...". The other
  // cases show that code points are counted and not bytes: thirteen two-byte letters (26 bytes)
  // stay whole, and fourteen three-byte stars are cut after the eleventh. The accented letters
  // also show that upper-casing leaves them as they are.
  for (const Case& c : {Case{"abcdefghijklm", "ABCDEFGHIJKLM"}, Case{"abcdefghijklmn", "ABCDEFGHIJK..."}, Case{"", ""},
                        Case{"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3"
                             "\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
                             "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
                             "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"},
                        Case{"\xe2\x98\x85\xe2\x98\x85\xe2\x98\x85\xe2\x98\x85\xe2\x98\x85\xe2\x98\x85\xe2\x98\x85\xe2"
                             "\x98\x85\xe2\x98\x85\xe2\x98\x85\xe2\x98\x85\xe2\x98\x85\xe2\x98\x85\xe2\x98\x85",
                             "\xe2\x98\x85\xe2\x98\x85\xe2\x98\x85\xe2\x98\x85\xe2\x98\x85\xe2\x98\x85\xe2\x98\x85\xe2"
                             "\x98\x85\xe2\x98\x85\xe2\x98\x85\xe2\x98\x85..."}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(InitElementLeaderboard::Upper(InitElementLeaderboard::ShortName(c.name)), c.shown);
  }
}

TEST_F(PanelTest, TheGlobalListIsFetchedOncePerScreenUntilTheLevelEndClearsItsFlag) {
  server.Script("GET", kBoardPath, {200, Board({Item("a", "A", 9, 1), Item("b", "B", 8, 2)})});
  board->GetLeaderboardClick();
  Frames(3);
  // The first reply set getSuccessLeaderboard, so this press shows the rows already there and
  // sends nothing.
  board->GetLeaderboardClick();
  Frames(3);
  EXPECT_EQ(Requests(kBoardPath), 1);
  EXPECT_EQ(Rows(board->content.get()).size(), 2u);
  board->getSuccessLeaderboard = false;  // what the level end does
  server.Script("GET", kBoardPath, {200, Board({Item("c", "C", 7, 1)})});
  board->GetLeaderboardClick();
  Frames(3);
  EXPECT_EQ(Requests(kBoardPath), 2);
  auto rows = Rows(board->content.get());
  // The two old rows must be gone, not merely followed by the new one.
  ASSERT_EQ(rows.size(), 1u) << "rebuilt from empty";
  EXPECT_EQ(rows[0]->txtName->text, "C");
}

TEST_F(PanelTest, TheFriendsTabFetchesOnlyAfterASignIn) {
  const std::string friends = kBoardPath + "/friends";
  // Ranks 1 and 3 leave out a single place, and that is already enough for a gap row: two items
  // make three rows.
  server.Script("GET", friends, {200, Board({Item("fb:1", "F", 5, 1), Item("fb:2", "G", 3, 3)})});
  // The tab itself still switches without a sign-in; only the request is held back, which leaves
  // the friends list empty.
  board->GetLoadFriends();
  Frames(3);
  EXPECT_TRUE(server.requests().empty()) << "nothing is sent without a sign-in";
  EXPECT_TRUE(board->friendsShown());
  EXPECT_TRUE(Rows(board->contentFriend.get()).empty());
  EXPECT_FALSE(board->content->activeSelf());

  // The stored flag alone opens the way to the friends list, so no real sign-in is needed here.
  PlayerPrefs::SetInt(VuqLeaderboard::kSignedInKey, 1);
  board->GetLoadFriends();
  Frames(3);
  EXPECT_EQ(Requests(friends), 1);
  auto rows = Rows(board->contentFriend.get());
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1], nullptr) << "the gap before rank 3";
  board->GetLoadFriends();
  Frames(3);
  EXPECT_EQ(Requests(friends), 1);
  board->GetLoadGobal();
  EXPECT_FALSE(board->friendsShown());
  EXPECT_TRUE(board->content->activeSelf());
  // Each tab has a pair of objects for its two states; with the global list selected, gobalAfter
  // is shown and gobalBefore hidden.
  EXPECT_TRUE(board->gobalAfter->gameObject()->activeSelf());
  EXPECT_FALSE(board->gobalBefore->gameObject()->activeSelf());
}

TEST_F(PanelTest, ASignInShowsItsMessageForTwoSecondsThenSubmitsAndRefetches) {
  server.Script("POST", FacebookHelper::LOGIN_PATH, {200, "{}"});
  server.Script("GET", kBoardPath, {200, Board({Item("a", "A", 9, 1)})});
  LocalFacebookSdk::Instance().SetLoggedIn("31");
  PlayerPrefs::SetInt("StarTotal", 12);
  // Set as if the list had been fetched already. The request counted below then proves that the
  // sign-in fetches again despite the flag.
  board->getSuccessLeaderboard = true;
  board->LoginFacebookClick();
  // These frames cover the whole chain: the login reply, the score submission and the new board
  // request.
  Frames(4);
  EXPECT_TRUE(board->imgMessage->activeSelf());
  EXPECT_EQ(board->txtMessage->text, VuqLeaderboard::kLoginSuccess);
  EXPECT_EQ(PlayerPrefs::GetInt(VuqLeaderboard::kSignedInKey), 1);
  EXPECT_FALSE(board->btnFB->GetComponent<Button>()->interactable);
  EXPECT_EQ(board->btnFB->GetComponent<Image>()->color.r, 0.3f);
  int submits = 0;
  for (auto& r : server.requests())
    if (r.path == "/v1/games/leaderboards/2342370/update") {
      ++submits;
      // The submitted score is the stored StarTotal, and the id is already the Facebook one, so
      // the sign-in must take effect before the score is sent.
      EXPECT_EQ(Json::parse(r.body)["score"], 12);
      EXPECT_EQ(Json::parse(r.body)["playerId"], "fb:31");
    }
  EXPECT_EQ(submits, 1);
  EXPECT_EQ(Requests(kBoardPath), 1) << "fetched again after the sign-in";
  // Hidden after 2 s of scaled time, not before; frozen while the game stands still.
  Time::timeScale = 0;
  Frames(200);
  EXPECT_TRUE(board->imgMessage->activeSelf());
  Time::timeScale = 1;
  // With a frame step of 1/60 s, these 100 frames are about 1.67 s and the 30 after them bring it
  // to about 2.17 s, one on each side of the two seconds.
  Frames(100);
  EXPECT_TRUE(board->imgMessage->activeSelf());
  Frames(30);
  EXPECT_FALSE(board->imgMessage->activeSelf());
}

TEST_F(PanelTest, AfterASignInTheBoardIsFetchedOnlyOnceTheScoreIsIn) {
  const std::string update = "/v1/games/leaderboards/2342370/update";
  server.Script("POST", FacebookHelper::LOGIN_PATH, {200, "{}"});
  server.Script("GET", kBoardPath, {200, Board({Item("fb:31", "Me", 12, 1)})});
  LocalFacebookSdk::Instance().SetLoggedIn("31");
  // A reply comes the frame after its request: the board request must wait for the score's.
  for (int status : {200, 500}) {
    SCOPED_TRACE(status);  // a refused score still brings the board
    server.Script("POST", update, {status, "{}"});
    // The second round counts from zero again; the requests of the first would otherwise satisfy
    // the wait at once.
    server.Forget();
    // The first round's board reply sets this flag again, so it is cleared for the second round to
    // start alike.
    board->getSuccessLeaderboard = false;
    board->LoginFacebookClick();
    // The loop stops in the frame the submission is first seen, giving up after 20. The next check
    // thus looks at the short time between the score's request and its reply, where a board
    // request sent too early would show.
    for (int i = 0; i < 20 && Requests(update) == 0; ++i) Frames(1);
    ASSERT_EQ(Requests(update), 1);
    EXPECT_EQ(Requests(kBoardPath), 0) << "not while the score is on its way";
    Frames(3);
    EXPECT_EQ(Requests(kBoardPath), 1);
  }
}

TEST_F(PanelTest, AFailedSignInSaysSo) {
  // No login reply is scripted because a cancelled dialog never gets as far as the backend.
  board->LoginFacebookClick();
  Frames(2);
  LocalFacebookSdk::Instance().CancelLogin();
  Frames(3);
  EXPECT_EQ(board->txtMessage->text, VuqLeaderboard::kLoginFail);
  EXPECT_TRUE(board->imgMessage->activeSelf());
  // The flag must stay unset, or the friends tab would start sending requests without a sign-in.
  EXPECT_FALSE(PlayerPrefs::HasKey(VuqLeaderboard::kSignedInKey));
}

using test::Png;

TEST_F(PanelTest, AvatarsAreFetchedAFifthOfASecondAfterTheRowIsShown) {
  // Width and height differ so that swapping them would be noticed.
  server.Script("GET", "/pic/a.png", {200, Png(20, 10), "image/png"});
  server.Script("GET", "/pic/gone.png", {404, "", "text/plain"});
  // The three rows cover a picture that loads, one that answers 404, and an avatar value, "23",
  // that is no address at all.
  server.Script("GET", kBoardPath,
                {200, Board({Item("a", "A", 9, 1, server.base() + "/pic/a.png"),
                             Item("b", "B", 8, 2, server.base() + "/pic/gone.png"), Item("c", "C", 7, 3, "23")})});
  board->GetLeaderboardClick();
  Frames(3);
  auto rows = Rows(board->content.get());
  ASSERT_EQ(rows.size(), 3u);
  // Taken while no download has started yet, so it is the template's own picture and can serve as
  // the reference for the rows that keep it.
  const Sprite standIn = rows[0]->imgAvatar->sprite;
  EXPECT_EQ(Requests("/pic/a.png"), 0) << "not before 0.2 s";
  Frames(12);
  EXPECT_EQ(Requests("/pic/a.png"), 1);
  EXPECT_EQ(Requests("/pic/gone.png"), 1);
  // The request has only just been sent; the reply needs these frames to arrive and become a
  // sprite.
  Frames(2);
  ASSERT_TRUE(rows[0]->imgAvatar->sprite);
  EXPECT_EQ(rows[0]->imgAvatar->sprite->Width(), 20);
  EXPECT_EQ(rows[0]->imgAvatar->sprite->Height(), 10);
  EXPECT_EQ(rows[0]->imgAvatar->sprite->image.pivotX, 0);
  EXPECT_EQ(rows[0]->imgAvatar->sprite->image.pivotY, 0);
  EXPECT_EQ(rows[1]->imgAvatar->sprite, standIn) << "a failed download keeps the template's picture";
  EXPECT_EQ(rows[2]->imgAvatar->sprite, standIn) << "an address that is not http(s) is not fetched";
}

TEST_F(PanelTest, ABackendThatRefusesOrNeverAnswersLeavesTheListsAndShowsANotice) {
  server.Script("GET", kBoardPath, {200, Board({Item("a", "A", 9, 1)})});
  // A good fetch comes first, so that there is a row which the failures below could wrongly
  // remove.
  board->GetLeaderboardClick();
  Frames(3);
  // Without clearing the flag the next press would send nothing and the failure would never be
  // met.
  board->getSuccessLeaderboard = false;
  ASSERT_EQ(RestClient::SetDomain("http://127.0.0.1:" + std::to_string(test::ClosedPort())), "");
  board->GetLeaderboardClick();
  Frames(3);
  EXPECT_TRUE(board->txtNotice->gameObject()->activeSelf());
  EXPECT_EQ(Rows(board->content.get()).size(), 1u);

  ASSERT_EQ(RestClient::SetDomain(server.base()), "");
  // This reply is held back far longer than the 0.3 s limit set below, so the client has to give
  // up by itself, unlike the closed port, which refuses at once.
  server.Script("GET", kBoardPath, {200, "{}", "application/json", 5000});
  WebClient::timeoutSeconds = 0.3;
  board->GetLeaderboardClick();
  Frames(3);
  EXPECT_TRUE(board->txtNotice->gameObject()->activeSelf());
  EXPECT_EQ(Rows(board->content.get()).size(), 1u);
  // A failed fetch must not count as done, so that the next press tries again.
  EXPECT_FALSE(board->getSuccessLeaderboard);
}

}  // namespace
}  // namespace tavlo
