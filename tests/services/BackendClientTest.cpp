// The backend client and the leaderboard service against a scripted server: what each request
// puts on the wire, how completions are reported, and where the device id comes from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "BackendTestUtil.h"
#include "engine/core/MainThreadQueue.h"
#include "services/FacebookHelper.h"
#include "services/GameServices.h"
#include "services/MainController.h"
#include "services/VuqAdsBackend.h"
#include "services/VuqData.h"
#include "services/VuqSysSDK.h"
#include "services/platform/LocalIdentifier.h"

namespace tavlo {
namespace {

using test::BackendTest;
using test::ScriptedServer;

// An identifier library that counts its lookups and answers when told to, from any thread.
class FakeIdentifier : public VuqSysIdentifier {
 public:
  // The platform takes ownership of the fake, so the counter and the waiting list live in the test
  // and are only pointed at here. They must outlive the fake's last use.
  int* asyncCalls;
  std::vector<std::shared_ptr<IdentifierListener>>* waiting;
  FakeIdentifier(int* calls, std::vector<std::shared_ptr<IdentifierListener>>* w) : asyncCalls(calls), waiting(w) {}
  std::string getDeviceIdSync() override { return "sync-id"; }
  void getDeviceIdAsync(std::shared_ptr<IdentifierListener> listener) override {
    ++*asyncCalls;
    // The listener is parked, not answered. The test decides when, and from which thread, the id
    // arrives.
    waiting->push_back(std::move(listener));
  }
};

// The second entry has a null avatar and lacks the country code and the metadata, so the board
// also checks that these are optional.
const char* kBoard = R"({"status":"ongoing","items":[
  {"playerId":"a","name":"Ann","avatarUrl":"","score":30,"rank":1,"countryCode":"VN","metadata":{}},
  {"playerId":"b","name":"Bo","avatarUrl":null,"score":20,"rank":2}]})";

TEST_F(BackendTest, EveryRequestHasItsMethodPathQueryAndBodyOnTheWire) {
  const std::string dev = VuqSysSDK::Instance().DeviceId();
  // With the id already known a request goes out directly, without a lookup first.
  RestClient::deviceId = dev;
  GameServices& gs = GameServices::Instance();
  struct Case {
    std::string what;
    std::function<void()> send;
    std::string method, target;
    // Listed in the order in which they appear in the body, which differs between calls: an update
    // begins with playerId, while an add ends with it.
    std::vector<std::string> members;  // empty: no body at all
  };
  // The part the board requests share. With a country and a class, the country goes before it and
  // the class after it.
  const std::string q = "limit=10&aboveCount=5&playerId=" + dev;
  std::vector<Case> cases = {
      {"update",
       [&] { gs.UpdateScore(7, 12, nullptr); },
       "POST",
       "/v1/games/leaderboards/7/update",
       {"playerId", "score"}},
      {"update with all",
       [&] { gs.UpdateScore(7, 12, 3, std::string(R"({"name":"x"})"), nullptr); },
       "POST",
       "/v1/games/leaderboards/7/update",
       {"playerId", "score", "metadata", "class"}},
      {"add with all",
       [&] { gs.AddScore(7, 12, 3, std::string(R"({"name":"x"})"), nullptr); },
       "POST",
       "/v1/games/leaderboards/7/add",
       {"class", "metadata", "score", "playerId"}},
      {"add", [&] { gs.AddScore(7, 12, nullptr); }, "POST", "/v1/games/leaderboards/7/add", {"score", "playerId"}},
      {"board",
       [&] { gs.FetchLeaderboard(2342370, "lifetime", 10, 5, nullptr); },
       "GET",
       "/v2/games/leaderboards/2342370/scopes/lifetime?" + q,
       {}},
      {"friends",
       [&] { gs.FetchFriendLeaderboard(2342370, "lifetime", 10, 5, nullptr); },
       "GET",
       "/v2/games/leaderboards/2342370/scopes/lifetime/friends?" + q,
       {}},
      {"country and class",
       [&] { gs.FetchLeaderboard(9, "monthly", 2, 10, 5, "VN", nullptr); },
       "GET",
       "/v2/games/leaderboards/9/scopes/monthly?country=VN&" + q + "&class=2",
       {}},
      {"rename",
       [&] { gs.RenamePlayer("New Name", nullptr); },
       "POST",
       "/v1/games/leaderboards/rename",
       {"playerId", "newName"}},
      {"period",
       [&] { gs.GetPeriodicallyLeaderboadInfo(9, nullptr); },
       "GET",
       "/v2/games/leaderboards/9/scopes/periodically/info",
       {}},
      {"empty map",
       [&] {
         // An empty map has to give the same target as a null one, with no question mark at the
         // end.
         RestClient::QueryParams none;
         RestClient::SendGetRequest("/x", &none, nullptr);
       },
       "GET",
       "/x",
       {}},
      {"null map", [&] { RestClient::SendGetRequest("/x", nullptr, nullptr); }, "GET", "/x", {}},
      {"empty post", [&] { RestClient::SendPostRequest("/p", "", nullptr); }, "POST", "/p", {}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the requests of the earlier cases, so the check for exactly one request counts this
    // case alone.
    server.Forget();
    c.send();
    Frames(3);
    auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, c.method);
    EXPECT_EQ(seen[0].target, c.target);
    EXPECT_EQ(seen[0].Header("pn"), VuqData::GamePackage);
    EXPECT_EQ(seen[0].Header("p"), "1");
    EXPECT_EQ(seen[0].Header("d"), dev);
    // A request without a body must not announce a content type either, which also holds for the
    // empty post.
    if (c.members.empty()) {
      EXPECT_EQ(seen[0].body, "");
      EXPECT_FALSE(seen[0].HasHeader("Content-Type"));
    } else {
      EXPECT_EQ(seen[0].contentType, "application/json");
      EXPECT_EQ(Members(seen[0].body), c.members);
      if (c.what == "update") {
        // Parsed and compared as a number, so a score sent as the string "12" would fail.
        EXPECT_EQ(Json::parse(seen[0].body)["score"], 12);
      }
    }
  }
}

TEST_F(BackendTest, BothBackendsSendThePackageIdTheSettingsHold) {
  RestClient::deviceId = "dev";
  // Changed after start-up to show that the settings are read at the time of each request and not
  // copied once. The package id is global, so it is put back at the end of the test.
  VuqData::GamePackage = "org.tavlo.other";
  RestClient::SendGetRequest("/x", nullptr, nullptr);
  Frames(3);
  auto seen = server.requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Header("pn"), "org.tavlo.other");
  EXPECT_EQ(VuqAdsBackend::BuildRequest("GET", VuqData::vuqGetAdsConfig, "/configs", "").headers[0].second,
            "org.tavlo.other");
  VuqData::ResetState();
}

TEST_F(BackendTest, AFacebookPlayerIdHasItsColonEscapedInTheQueryOnce) {
  RestClient::deviceId = "dev";
  GameServices::Instance().playerId = "fb:123456";
  GameServices::Instance().FetchLeaderboard(5, "lifetime", 10, 5, nullptr);
  Frames(3);
  auto seen = server.requests();
  ASSERT_EQ(seen.size(), 1u);
  // The colon becomes %3A. Escaping it a second time would turn the percent sign into %25 and give
  // fb%253A123456.
  EXPECT_EQ(seen[0].target, "/v2/games/leaderboards/5/scopes/lifetime?limit=10&aboveCount=5&playerId=fb%3A123456");
}

TEST_F(BackendTest, CompletionsReportStatusMessageAndBodyOnce) {
  RestClient::deviceId = "dev";
  server.Script("GET", "/ok", {200, "fine"});
  server.Script("GET", "/missing", {404, "nope"});
  server.Script("GET", "/broken", {500, "boom"});
  struct Case {
    std::string url;
    int64_t status;
    bool messageEmpty;
    std::string data;
  };
  // An address on this machine where nothing listens, so the connection is refused at once instead
  // of timing out.
  const std::string refused = "http://127.0.0.1:" + std::to_string(test::ClosedPort());
  for (const Case& c : {Case{"/ok", 200, true, "fine"}, Case{"/missing", 404, true, "nope"},
                        Case{"/broken", 500, true, "boom"}, Case{"refused", 0, false, ""}}) {
    SCOPED_TRACE(c.url);
    if (c.url == "refused") {
      // The new domain stays in force for the requests that follow, which is why the refused case
      // comes last in the list.
      ASSERT_EQ(RestClient::SetDomain(refused), "");
    }
    int calls = 0;
    // The start values are ones no completion should report, so status 0 or an empty message can
    // be told apart from a callback that did not run.
    int64_t status = -1;
    std::string message = "unset", data;
    RestClient::SendGetRequest(c.url == "refused" ? "/ok" : c.url, nullptr,
                               [&](int64_t s, const std::string& m, const std::string& d) {
                                 ++calls;
                                 status = s;
                                 message = m;
                                 data = d;
                               });
    // The callback must not run inside the send call, even for a fast answer. It is delivered by
    // the frames below.
    EXPECT_EQ(calls, 0);
    Frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(status, c.status);
    // Any HTTP reply counts as an answer, so 404 and 500 arrive with their status, body and an
    // empty message. Only a request that got no reply has status 0 and a message.
    EXPECT_EQ(message.empty(), c.messageEmpty) << message;
    EXPECT_EQ(data, c.data);
  }
}

TEST_F(BackendTest, TheServiceTurnsRepliesIntoSuccessOrFailure) {
  RestClient::deviceId = "dev";
  const std::string board = "/v2/games/leaderboards/1/scopes/lifetime";
  struct Case {
    int status;
    std::string body;
    bool success;
  };
  // A good body does not rescue a 500, and a 200 does not rescue a bad body. Wrong types are
  // refused and not converted, such as the score "10" or the name 7. The rank 4294967296 is 2 to
  // the power 32, which would wrap to 0 in 32 bits. A missing playerId fails, but a reply without
  // items is a valid empty board.
  for (const Case& c : {Case{200, kBoard, true}, Case{404, "", false}, Case{500, kBoard, false},
                        Case{200, "<html>", false}, Case{200, R"({"items":"x"})", false},
                        Case{200, R"({"items":[{"playerId":"a","name":"A","score":"10","rank":1}]})", false},
                        Case{200, R"({"items":[{"playerId":"a","name":"A","score":10,"rank":4294967296}]})", false},
                        Case{200, R"({"items":[{"name":"A","score":10,"rank":1}]})", false},
                        Case{200, R"({"items":[{"playerId":"a","name":7,"score":10,"rank":1}]})", false},
                        Case{200, R"({"status":"ongoing"})", true}}) {
    SCOPED_TRACE(c.body);
    server.Script("GET", board, {c.status, c.body});
    int calls = 0;
    bool ok = false;
    // Starts at a count that none of the replies has, so 2 can only come from a parsed board.
    size_t items = 99;
    GameServices::Instance().FetchLeaderboard(1, "lifetime", 10, 5, [&](bool s, const LeaderboardResponse* r) {
      ++calls;
      ok = s;
      // The response pointer is set exactly when the call succeeded, so a callback must check the
      // flag before using it.
      EXPECT_EQ(r != nullptr, s);
      if (r) items = r->items.size();
    });
    Frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ok, c.success);
    if (c.body == kBoard && ok) {
      EXPECT_EQ(items, 2u);
    }
  }
  std::string error;
  auto r = LeaderboardResponse::FromJson(kBoard, error);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, LeaderboardResponse::STATUS_ON_GOING);
  EXPECT_EQ(r->items[0].name, "Ann");
  EXPECT_EQ(r->items[0].countryCode, "VN");
  EXPECT_EQ(r->items[1].rank, 2);
  // A null avatar is read as an empty string, so users of the item need no separate null case.
  EXPECT_EQ(r->items[1].avatarUrl, "");
  auto info = PeriodicallyLeaderboardInfo::FromJson(R"({"remainSeconds":null})", error);
  ASSERT_TRUE(info);
  // A null remaining time is valid and stays unset, whereas text in its place makes the whole
  // reply fail.
  EXPECT_FALSE(info->remainSeconds);
  EXPECT_FALSE(PeriodicallyLeaderboardInfo::FromJson(R"({"remainSeconds":"soon"})", error));
}

TEST_F(BackendTest, ABackendThatNeverAnswersEndsAtTheTimeOutWithStatusZero) {
  RestClient::deviceId = "dev";
  // The answer is held back far beyond the 0.3-second limit set below, so the time-out is what
  // ends the request.
  server.Script("POST", "/v1/games/leaderboards/1/update", {200, "{}", "application/json", 5000});
  WebClient::timeoutSeconds = 0.3;
  int calls = 0;
  bool ok = true;
  GameServices::Instance().UpdateScore(1, 5, [&](bool s) {
    ++calls;
    ok = s;
  });
  Frames(3);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(ok);
  // Zero is also what a refused connection reports. It stands for no HTTP answer at all.
  EXPECT_EQ(GameServices::Instance().lastSubmitStatus, 0);
}

TEST_F(BackendTest, EachRequestBeforeTheDeviceIdIsKnownAsksForItAndIsSentAfterTheAnswer) {
  int lookups = 0;
  std::vector<std::shared_ptr<IdentifierListener>> waiting;
  // No device id is set in this test, so the requests have to ask this library for it.
  Platform::SetIdentifier(std::make_unique<FakeIdentifier>(&lookups, &waiting));
  int done = 0;
  std::thread::id doneOn;
  auto cb = [&](int64_t, const std::string&, const std::string&) {
    ++done;
    doneOn = std::this_thread::get_id();
  };
  RestClient::SendGetRequest("/a", nullptr, cb);
  RestClient::SendGetRequest("/b", nullptr, cb);
  // The two requests do not share a lookup: each one registers its own listener and waits for its
  // own answer.
  EXPECT_EQ(lookups, 2);
  Frames(2);
  EXPECT_TRUE(server.requests().empty()) << "nothing goes out without the id";
  // The library answers from its own thread; the requests leave from the game loop.
  std::thread library([&] {
    for (auto& l : waiting) l->onDeviceIdSuccess("thread-id");
  });
  // The thread is joined before the frames run, so both answers are in and the parked list is no
  // longer in use elsewhere.
  library.join();
  Frames(3);
  auto seen = server.requests();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].Header("d"), "thread-id");
  EXPECT_EQ(seen[1].Header("d"), "thread-id");
  EXPECT_EQ(done, 2);
  // The id arrived on the library's thread, yet the completions run on the thread that drives the
  // frames. Callbacks may therefore touch game objects without locking.
  EXPECT_EQ(doneOn, std::this_thread::get_id());
  // Cached from then on.
  RestClient::SendGetRequest("/c", nullptr, cb);
  EXPECT_EQ(lookups, 2);
}

TEST_F(BackendTest, ALibraryThatNeverAnswersSendsNothingAndFailsAtTheTimeOut) {
  int lookups = 0;
  std::vector<std::shared_ptr<IdentifierListener>> waiting;
  Platform::SetIdentifier(std::make_unique<FakeIdentifier>(&lookups, &waiting));
  WebClient::timeoutSeconds = 0.2;
  int calls = 0;
  int64_t status = -1;
  std::string message;
  RestClient::SendGetRequest("/a", nullptr, [&](int64_t s, const std::string& m, const std::string&) {
    ++calls;
    status = s;
    message = m;
  });
  // The limit runs on real time, so the loop sleeps between frames. A hundred rounds of 10 ms give
  // at least one second, well over the 0.2 allowed, and the loop ends early once the callback has
  // run.
  for (int i = 0; i < 100 && calls == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Frames(1);
  }
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(message.empty());
  // A late answer sends nothing and reports nothing more.
  for (auto& l : waiting) l->onDeviceIdSuccess("late");
  // These frames give a wrongly revived request the chance to leave before the checks that nothing
  // was sent and the callback ran just once.
  Frames(3);
  EXPECT_TRUE(server.requests().empty());
  EXPECT_EQ(calls, 1);
}

TEST_F(BackendTest, TheDesktopDeviceIdIsStablePerDataDirectoryAndRepairedWhenDamaged) {
  LocalIdentifier& lib = LocalIdentifier::Instance();
  const std::string first = lib.getDeviceIdSync();
  // The id is 32 lowercase hexadecimal digits, and the same text is stored in the device-id file
  // of the data directory.
  EXPECT_EQ(first.size(), 32u);
  EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
  std::ifstream in(std::filesystem::path(dir) / "device-id");
  std::string stored;
  std::getline(in, stored);
  EXPECT_EQ(stored, first);
  EXPECT_EQ(VuqSysSDK::Instance().DeviceId(), first);
  EXPECT_EQ(GameServices::Instance().PlayerId(), first) << "no sign-in: the device id";

  const std::string other = dir + "-other";
  std::filesystem::create_directories(other);
  // The id belongs to the data directory, so after the switch the same library instance has to
  // produce a different one.
  PlayerPrefs::SetDirectory(other);
  const std::string second = lib.getDeviceIdSync();
  EXPECT_NE(second, first);
  {
    std::ofstream bad(std::filesystem::path(other) / "device-id");
    // Text that is not 32 hexadecimal digits. It must not be handed out as an id, but be replaced
    // by a well-formed one.
    bad << "../../etc/passwd\n";
  }
  PlayerPrefs::SetDirectory(dir);
  EXPECT_EQ(lib.getDeviceIdSync(), first) << "kept across reads";
  // The lookup just before returned the first directory's id, so the next answer cannot be a
  // repeat of the last one and has to deal with the damaged file.
  PlayerPrefs::SetDirectory(other);
  const std::string repaired = lib.getDeviceIdSync();
  EXPECT_EQ(repaired.size(), 32u);
  EXPECT_NE(repaired, "../../etc/passwd");
  // Points back to the fixture's own directory before the other one is deleted, so that later code
  // does not work in a directory that is gone.
  PlayerPrefs::SetDirectory(dir);
  std::filesystem::remove_all(other);
}

TEST_F(BackendTest, TheBackendAddressIsHttpsOrPlainHttpToThisMachine) {
  struct Case {
    const char* url;
    bool accepted;
  };
  // Plain http is accepted only for this machine, by address or by name. Another host on the local
  // network is refused like any public one, and so are other schemes, an address with a query and
  // an empty one.
  for (const Case& c : {Case{"https://games.example.org", true}, Case{"https://games.example.org/api/", true},
                        Case{"http://127.0.0.1:8931", true}, Case{"http://localhost:9", true},
                        Case{"http://games.example.org", false}, Case{"http://192.168.1.2:8931", false},
                        Case{"ftp://127.0.0.1", false}, Case{"https://a.example?x=1", false}, Case{"", false}}) {
    SCOPED_TRACE(c.url);
    // SetDomain() returns an error text, so an empty result means the address was accepted.
    EXPECT_EQ(RestClient::SetDomain(c.url).empty(), c.accepted);
  }
  ASSERT_EQ(RestClient::SetDomain("https://games.example.org/api/"), "");
  // The path stays but its final slash goes, because request paths begin with one: /api and /x
  // join to /api/x without a double slash.
  EXPECT_EQ(RestClient::DOMAIN(), "https://games.example.org/api");
}

TEST_F(BackendTest, PostBodiesAreLoggedWithThePlayerIdMasked) {
  RestClient::deviceId = "dev";
  GameServices::Instance().playerId = "fb:987654321";
  ::testing::internal::CaptureStderr();
  GameServices::Instance().UpdateScore(1, 42, nullptr);
  RestClient::SendPostRequest("/empty", "", nullptr);
  Frames(3);
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("Post body: "), std::string::npos) << log;
  // The fb: prefix stays readable in the log, and only the part after it is replaced by the star.
  EXPECT_NE(log.find("fb:*"), std::string::npos) << log;
  EXPECT_EQ(log.find("987654321"), std::string::npos) << log;
  EXPECT_EQ(log.find("Post body: <"), std::string::npos) << "the empty post logs nothing";
  ASSERT_EQ(server.requests().size(), 2u);
  for (auto& r : server.requests()) {
    // The update is picked out by its path, so the check does not depend on which of the two posts
    // arrived first.
    if (r.path == "/v1/games/leaderboards/1/update") {
      EXPECT_EQ(Json::parse(r.body)["playerId"], "fb:987654321") << "the wire keeps the id";
    }
  }
}

TEST_F(BackendTest, HeadlessRunsTalkToNoBackendUnlessOneIsGiven) {
  // Takes away the scripted server's address that the fixture had set, which leaves a headless run
  // without any backend.
  RestClient::ResetDomain();
  RestClient::deviceId = "dev";
  int64_t status = -1;
  std::string message;
  RestClient::SendGetRequest("/x", nullptr, [&](int64_t s, const std::string& m, const std::string&) {
    status = s;
    message = m;
  });
  Frames(2);
  EXPECT_EQ(status, 0);
  // The message has to name the option that supplies a backend, so that whoever reads it knows how
  // to turn requests on.
  EXPECT_NE(message.find("--backend"), std::string::npos);
  EXPECT_EQ(RestClient::failed, 1);
}

TEST_F(BackendTest, TheDeveloperScreenWorksOnTheTestBoard) {
  RestClient::deviceId = "dev";
  GameServices::Instance().playerId = "p1";
  server.Script(
      "GET", "/v2/games/leaderboards/2342368/scopes/lifetime",
      {200, R"({"items":[{"playerId":"p1","name":"A","score":1000,"rank":1,"metadata":{"name":"Tavlo Tester"}},
                           {"playerId":"p2","name":"B","score":900,"rank":2}]})"});
  server.Script("POST", "/v1/games/leaderboards/2342368/update", {200, "{}"});
  auto* mc = GameObject::Create("MainController")->AddComponent<MainController>();
  ::testing::internal::CaptureStderr();
  // The click runs inside the log capture, because its outcome is reported only as log text. The
  // three frames bring the reply in before the capture ends.
  mc->UpdateLeaderboardClick();
  Frames(3);
  const std::string log = ::testing::internal::GetCapturedStderr();
  mc->GetLeaderboardClick();
  Frames(3);
  auto seen = server.requests();
  ASSERT_EQ(seen.size(), 2u);
  Json body = Json::parse(seen[0].body);
  EXPECT_EQ(Members(seen[0].body), (std::vector<std::string>{"playerId", "score", "metadata"}));
  EXPECT_EQ(body["score"], 1000);
  EXPECT_EQ(body["metadata"]["name"], "Tavlo Tester");
  EXPECT_NE(log.find("update leaderboard"), std::string::npos);
  EXPECT_NE(log.find("Vuq update leaderboard: True"), std::string::npos);
  EXPECT_EQ(seen[1].target, "/v2/games/leaderboards/2342368/scopes/lifetime?limit=10&aboveCount=1&playerId=p1");
  // The names come from each entry's metadata and not from its name field. The second entry has no
  // metadata, so it gives an empty string and not B.
  EXPECT_EQ(mc->lastNames, (std::vector<std::string>{"Tavlo Tester", ""}));
}

}  // namespace
}  // namespace tavlo
