// tavlo-backend's answers, in-process: ranking and the page around the player, update and add,
// names, friends, the store across restarts, refused input, avatars and the period.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "backend/BackendServer.h"
#include "engine/core/Json.h"
#include "engine/net/WebImage.h"

namespace tavlo {
namespace {

namespace fs = std::filesystem;

// Runs a real server on a loopback port in its own thread and talks to it over HTTP, so the tests
// see the status codes and JSON a client would see. Backend opens the database file, binds, starts
// the listening thread and waits for an answer; a test has to check ok first, because client stays
// null when the start failed. The fixture gives each test its own directory and database path. A
// Backend lives inside the test body, so its server has stopped before TearDown deletes the files
// under it.
class Backend {
 public:
  explicit Backend(const std::string& db) {
    std::string error;
    // Port 0 lets the system choose a free port, so runs side by side do not collide. The client
    // can only be built after Bind, when baseUrl knows that port.
    ok = server.Open(db, error) && server.Bind("127.0.0.1", 0) > 0;
    if (ok) {
      thread = std::thread([this] { server.Listen(); });
      client = std::make_unique<httplib::Client>(server.baseUrl());
      // Listen starts on another thread, so requests wait until /ping answers: up to 200 tries
      // with 5 ms between them, about a second of sleep at most. ok speaks for Open and Bind only,
      // not for this wait.
      for (int i = 0; i < 200 && !client->Get("/ping"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  ~Backend() {
    // Stop has to come before join, since the thread stays inside Listen until then. After a
    // failed start there is no thread to join.
    server.Stop();
    if (thread.joinable()) thread.join();
  }
  // Gives 0 when no response came at all, which no expected HTTP status can match.
  int Post(const std::string& path, const std::string& body) {
    auto r = client->Post(path.c_str(), body, "application/json");
    return r ? r->status : 0;
  }
  // A body that is not JSON becomes a discarded value instead of an exception, and no response
  // becomes a null value with status 0.
  Json Get(const std::string& path, int* status = nullptr) {
    auto r = client->Get(path.c_str());
    if (status) *status = r ? r->status : 0;
    return r ? Json::parse(r->body, nullptr, false) : Json();
  }
  int Score(const std::string& id, int score, const std::string& how = "update") {
    return Post("/v1/games/leaderboards/7/" + how, Json{{"playerId", id}, {"score", score}}.dump());
  }
  // The player id goes into the query unescaped, so callers must pass ids that are valid there.
  // Page("p12") ends in "?limit=10&aboveCount=5&playerId=p12".
  static std::string Page(const std::string& me, int limit = 10, int above = 5, bool friends = false) {
    return "/v2/games/leaderboards/7/scopes/lifetime" + std::string(friends ? "/friends" : "") +
           "?limit=" + std::to_string(limit) + "&aboveCount=" + std::to_string(above) + "&playerId=" + me;
  }
  // The page must hold "items": it is const here, so a missing key cannot be added on reading.
  static std::vector<int> Ranks(const Json& page) {
    std::vector<int> out;
    for (auto& it : page["items"]) out.push_back(it["rank"].get<int>());
    return out;
  }
  backend::BackendServer server;
  std::thread thread;
  std::unique_ptr<httplib::Client> client;
  bool ok = false;
};

class BackendServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep parallel runs apart; leftovers under the same name are
    // removed before use.
    dir = fs::temp_directory_path() / ("tavlo-backend-test-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    db = (dir / "b.db").string();
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
  std::string db;
};

TEST_F(BackendServerTest, APageHoldsTheTopRowsAndTheRowsAboveThePlayer) {
  Backend b(db);
  ASSERT_TRUE(b.ok);
  // Scores fall from 150 for p1 to 10 for p15, so the number in each name is also the rank.
  for (int i = 1; i <= 15; ++i) ASSERT_EQ(b.Score("p" + std::to_string(i), 160 - 10 * i), 200);
  // p12 is 12th: the top 4, then the 5 above him and his own row.
  EXPECT_EQ(Backend::Ranks(b.Get(Backend::Page("p12"))), (std::vector<int>{1, 2, 3, 4, 7, 8, 9, 10, 11, 12}));
  // p3 already stands among the top rows, so the page is simply the first ten, with no row
  // repeated.
  EXPECT_EQ(Backend::Ranks(b.Get(Backend::Page("p3"))), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  // A player without a score has no row to reserve places for, so all 3 places go to the top.
  EXPECT_EQ(Backend::Ranks(b.Get(Backend::Page("nobody", 3, 1))), (std::vector<int>{1, 2, 3}));
  Json page = b.Get(Backend::Page("p1", 1, 0));
  ASSERT_EQ(page["items"].size(), 1u);
  EXPECT_EQ(page["status"], "ongoing");
  EXPECT_EQ(page["items"][0]["playerId"], "p1");
  EXPECT_EQ(page["items"][0]["score"], 150);
  EXPECT_TRUE(page["items"][0]["name"].is_string());
  // rfind with position 0 only matches at the start, so this checks a prefix.
  EXPECT_EQ(page["items"][0]["avatarUrl"].get<std::string>().rfind(b.server.baseUrl() + "/avatars/", 0), 0u);
}

TEST_F(BackendServerTest, UpdateSetsAddAddsAndNamesCanChange) {
  Backend b(db);
  ASSERT_TRUE(b.ok);
  b.Score("a", 10);
  // An update replaces the score even when the new one is lower: a ends at 4, not 10.
  b.Score("a", 4);
  b.Score("b", 3);
  // 3 + 5 = 8 lifts b above a, which the order of the rows below relies on.
  b.Score("b", 5, "add");
  Json page = b.Get(Backend::Page("a"));
  ASSERT_EQ(page["items"].size(), 2u);
  EXPECT_EQ(page["items"][0]["playerId"], "b");
  EXPECT_EQ(page["items"][0]["score"], 8);
  EXPECT_EQ(page["items"][1]["score"], 4);
  EXPECT_EQ(b.Post("/v1/games/leaderboards/rename", R"({"playerId":"a","newName":"Anna"})"), 200);
  // A name can also arrive with a score update; the score is sent again as 8 so that the order
  // stays put.
  EXPECT_EQ(
      b.Post("/v1/games/leaderboards/7/update", R"({"playerId":"b","score":8,"metadata":{"name":"Bob"},"class":2})"),
      200);
  page = b.Get(Backend::Page("a"));
  EXPECT_EQ(page["items"][0]["name"], "Bob");
  EXPECT_EQ(page["items"][1]["name"], "Anna");
}

TEST_F(BackendServerTest, FriendsAreTheSignedInPlayersAndTheSignInKeepsTheDevicesScore) {
  Backend b(db);
  ASSERT_TRUE(b.ok);
  b.Score("dev-a", 6);
  b.Score("dev-b", 9);
  // The device id travels in the "d" header; it links the sign-in to the score of 6 stored under
  // dev-a.
  httplib::Headers device{{"d", "dev-a"}};
  auto r = b.client->Post("/v1/games/facebook/login", device, R"({"fbId":"100","fbToken":"t"})", "application/json");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  Json friends = b.Get(Backend::Page("fb:100", 10, 5, true));
  // dev-b has the higher score but never signed in, so it is missing from the friends page.
  ASSERT_EQ(friends["items"].size(), 1u);
  EXPECT_EQ(friends["items"][0]["playerId"], "fb:100");
  EXPECT_EQ(friends["items"][0]["score"], 6);
  EXPECT_EQ(b.Post("/v1/games/facebook/login", R"({"fbId":"not digits","fbToken":"t"})"), 401);
  EXPECT_EQ(b.Post("/v1/games/facebook/login", R"({"fbId":"100","fbToken":""})"), 401);
}

TEST_F(BackendServerTest, ScoresLastAcrossRestarts) {
  {
    // The inner scope ends the first server before the second one opens the same file.
    Backend b(db);
    ASSERT_TRUE(b.ok);
    b.Score("keep", 42);
  }
  Backend again(db);
  ASSERT_TRUE(again.ok);
  Json page = again.Get(Backend::Page("keep"));
  ASSERT_EQ(page["items"].size(), 1u);
  EXPECT_EQ(page["items"][0]["score"], 42);
}

TEST_F(BackendServerTest, MalformedRequestsAreRefusedAndIdsAreOnlyData) {
  Backend b(db);
  ASSERT_TRUE(b.ok);
  struct Case {
    const char* body;
    int status;
  };
  // Wrong types are refused rather than converted: "9" is not a score, and neither is 9.5. The
  // last id is odd but a valid string, so it is accepted.
  for (const Case& c : {Case{"not json", 400}, Case{"[1]", 400}, Case{R"({"playerId":"a","score":"9"})", 400},
                        Case{R"({"playerId":5,"score":9})", 400}, Case{R"({"playerId":"a","score":9.5})", 400},
                        Case{R"({"playerId":"a","score":9,"metadata":"x"})", 400},
                        Case{R"({"playerId":"x' OR '1'='1","score":9})", 200}}) {
    SCOPED_TRACE(c.body);
    EXPECT_EQ(b.Post("/v1/games/leaderboards/7/update", c.body), c.status);
  }
  // In turn: a limit of zero, as many rows above as the whole page holds, a limit that is no
  // number, and no limit.
  for (const char* q : {"?limit=0&aboveCount=0&playerId=a", "?limit=10&aboveCount=10&playerId=a",
                        "?limit=abc&aboveCount=1&playerId=a", "?aboveCount=1&playerId=a"}) {
    SCOPED_TRACE(q);
    int status = 0;
    b.Get(std::string("/v2/games/leaderboards/7/scopes/lifetime") + q, &status);
    EXPECT_EQ(status, 400);
  }
  int status = 0;
  b.Get("/v2/games/leaderboards/7/scopes/weekly?limit=1&aboveCount=0&playerId=a", &status);
  EXPECT_EQ(status, 404);
  Json page = b.Get(Backend::Page("a"));
  // One row proves two things: no refused body left a score behind, and the quoted id was stored
  // letter for letter.
  ASSERT_EQ(page["items"].size(), 1u);
  EXPECT_EQ(page["items"][0]["playerId"], "x' OR '1'='1");
}

TEST_F(BackendServerTest, AvatarsArePicturesAndThePeriodEndsWithinAMonth) {
  Backend b(db);
  ASSERT_TRUE(b.ok);
  b.Score("a", 1);
  const std::string url = b.Get(Backend::Page("a"))["items"][0]["avatarUrl"];
  // The client already knows the host, so the base address is cut off and only the path is
  // requested.
  auto r = b.client->Get(url.substr(b.server.baseUrl().size()).c_str());
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  std::string error;
  auto img = WebImage::Decode(r->body, "avatar", error);
  ASSERT_TRUE(img) << error;
  EXPECT_EQ(img->width, 32);
  EXPECT_EQ(img->height, 32);
  Json info = b.Get("/v2/games/leaderboards/7/scopes/periodically/info");
  EXPECT_GT(info["remainSeconds"].get<int>(), 0);
  // The bound is the longest month, 31 days or 2,678,400 seconds, so it holds on whatever day the
  // test runs.
  EXPECT_LE(info["remainSeconds"].get<int>(), 31 * 24 * 3600);
}

}  // namespace
}  // namespace tavlo
