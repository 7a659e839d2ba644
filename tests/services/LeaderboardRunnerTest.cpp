// The leaderboard played by the runner against tavlo-backend itself: two players on two data
// directories win a level, each one's map panel shows both rows in rank order; a sign-in opens the
// friends tab; and a backend that is not there leaves the game playing with a notice.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "BackendProcess.h"
#include "ScriptedServer.h"
#include "TavloRun.h"
#include "engine/core/Json.h"
#include "engine/core/PlayerPrefs.h"

namespace tavlo::test {
namespace {

namespace fs = std::filesystem;

// Gives each test its own directory tree under root. The tests don't link the game's leaderboard
// code: they start the game as a separate process through Run and judge it by its JSON report.
class LeaderboardRunner : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep test processes running side by side apart. Clearing the
    // path first matters because a leftover database or preferences would change the scores.
    root = fs::temp_directory_path() / ("tavlo-lb-runner-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override { fs::remove_all(root); }
  // Parsing is told not to throw, so output that isn't JSON turns into a discarded value and the
  // failure message can show the raw text.
  Json Run(const std::string& args) {
    auto [code, out] = RunTavlo("--headless --report " + args);
    EXPECT_EQ(code, 0) << args;
    Json r = Json::parse(out, nullptr, false);
    EXPECT_FALSE(r.is_discarded()) << out;
    return r;
  }
  std::string Script(const std::string& name, const std::string& text) {
    const fs::path p = root / name;
    // The stream is a temporary, so the file is flushed and closed by the end of this statement,
    // before the game process opens it.
    std::ofstream(p) << text;
    return p.string();
  }
  fs::path root;
};

TEST_F(LeaderboardRunner, TwoPlayersWinALevelAndEachPanelShowsBothInRankOrder) {
  // One backend lives through all five game runs of this test, so the map runs can see the scores
  // that the two level runs sent.
  BackendProcess backend((root / "backend.db").string());
  ASSERT_FALSE(backend.url().empty());
  const std::string dirA = (root / "a").string(), dirB = (root / "b").string();
  // Player B has stars from before.
  PlayerPrefs::SetDirectory(dirB);
  // These 4 stars plus the 1 won below make B's expected score 5, against 1 for A, who starts with
  // an empty directory. B therefore ranks first although he plays second.
  PlayerPrefs::SetInt("StarTotal", 4);
  // Close before the game starts: the preferences in this directory are about to be used by
  // another process.
  PlayerPrefs::Close();

  // Two steps up from tests/services/LeaderboardRunnerTest.cpp lead to tests, so the recorded walk
  // is found beside the sources whatever the working directory is.
  const std::string walk = (fs::path(__FILE__).parent_path().parent_path() / "play" / "FinishPoleWalk.input").string();
  for (const std::string& dir : {dirA, dirB}) {
    Json win = Run("--level 1 --frames 3400 --input " + walk + " --data-dir " + dir + " --backend " + backend.url());
    EXPECT_EQ(win["finish"]["leaderboardSent"], true);
    EXPECT_EQ(win["leaderboard"]["lastSubmit"], 200);
    EXPECT_EQ(win["leaderboard"]["requests"]["failed"], 0);
  }
  const std::string open = Script("open.input", "10 tap ShowLeaderboard\n");
  for (const std::string& dir : {dirA, dirB}) {
    SCOPED_TRACE(dir);
    Json map =
        Run("--scene mapMenu --frames 40 --input " + open + " --data-dir " + dir + " --backend " + backend.url());
    const Json& rows = map["leaderboard"]["rows"];
    // Must be fatal: rows is a const reference, and indexing a const JSON array past its end is
    // undefined.
    ASSERT_EQ(rows.size(), 2u) << map["leaderboard"].dump();
    EXPECT_EQ(rows[0]["rank"], 1);
    EXPECT_EQ(rows[0]["score"], 5) << "B: 4 stars and the level's 1";
    EXPECT_EQ(rows[1]["rank"], 2);
    EXPECT_EQ(rows[1]["score"], 1);
    // Nobody has signed in yet, so the data directories alone make these two different players.
    EXPECT_NE(rows[0]["name"], rows[1]["name"]);
    // Comparing with nullptr checks for a JSON null, meaning that no notice is set.
    EXPECT_EQ(map["leaderboard"]["notice"], nullptr);
    EXPECT_EQ(map["leaderboard"]["signedIn"], false);
  }

  // Player A signs in through the login dialog and opens the friends tab: his row under the new id.
  const std::string signIn = Script("signin.input",
                                    "10 tap ShowLeaderboard\n20 tap LoginFacebookClick\n30 tap FacebookLoginAccept\n"
                                    "40 tap GetLoadFriends\n");
  Json fb =
      Run("--scene mapMenu --frames 60 --input " + signIn + " --data-dir " + dirA + " --backend " + backend.url());
  EXPECT_EQ(fb["leaderboard"]["signedIn"], true);
  // A literal comparison, star included; it is not a pattern.
  EXPECT_EQ(fb["leaderboard"]["playerId"], "fb:*");
  const Json& friends = fb["leaderboard"]["rows"];
  // The backend also holds B's row by now, so a single row shows that the friends tab leaves out
  // players who aren't friends.
  ASSERT_EQ(friends.size(), 1u) << fb["leaderboard"].dump();
  EXPECT_EQ(friends[0]["score"], 1) << "what the device played goes with the sign-in";
  EXPECT_EQ(fb["leaderboard"]["requests"]["failed"], 0);
}

TEST_F(LeaderboardRunner, ARefusedConnectionLeavesTheGamePlayingWithANotice) {
  const std::string script = Script("open.input", "10 tap ShowLeaderboard\n30 tap CloseLeaderboard\n40 tap 1\n");
  Json r = Run("--scene mapMenu --frames 200 --input " + script + " --data-dir " + (root / "d").string() +
               " --backend http://127.0.0.1:" + std::to_string(ClosedPort()));
  // Exactly one failure over 200 frames: opening the panel sends one request, and it isn't
  // repeated after the refusal.
  EXPECT_EQ(r["leaderboard"]["requests"]["failed"], 1);
  EXPECT_EQ(r["leaderboard"]["rows"].size(), 0u);
  EXPECT_EQ(r["scene"], "mainPlay") << "the level still starts";
}

TEST_F(LeaderboardRunner, ANoticeShowsWhileTheBackendCannotBeReached) {
  // The panel is left open here, so the notice is still set when the report is written at the end
  // of the run.
  const std::string script = Script("open.input", "10 tap ShowLeaderboard\n");
  Json r = Run("--scene mapMenu --frames 30 --input " + script + " --data-dir " + (root / "d").string() +
               " --backend http://127.0.0.1:" + std::to_string(ClosedPort()));
  EXPECT_EQ(r["leaderboard"]["notice"], "Leaderboard is not available\nPlease try again!");
  // Null rather than a status code, because no level was finished and so no score was submitted.
  EXPECT_EQ(r["leaderboard"]["lastSubmit"], nullptr);
  EXPECT_EQ(r["errors"], 0);
}

TEST_F(LeaderboardRunner, ABackendThatNeverAnswersTimesOutAndTheGameGoesOn) {
  ScriptedServer silent;
  // The scripted reply is itself a good 200, so the failure counted below comes from its not
  // arriving in time.
  silent.Script("GET", "/v2/games/leaderboards/2342370/scopes/lifetime", {200, "{}", "application/json", 30000});
  const std::string script = Script("open.input", "10 tap ShowLeaderboard\n20 tap CloseLeaderboard\n30 tap 1\n");
  Json r = Run("--scene mapMenu --frames 120 --input " + script + " --data-dir " + (root / "d").string() +
               " --backend " + silent.base());
  // The same request counts in both numbers: once when sent, once when given up.
  EXPECT_EQ(r["leaderboard"]["requests"]["sent"], 1);
  EXPECT_EQ(r["leaderboard"]["requests"]["failed"], 1);
  EXPECT_EQ(r["scene"], "mainPlay") << "the level still starts";
}

TEST_F(LeaderboardRunner, TheBackendOptionRefusesPlainHttpToAnotherMachine) {
  // Three different refusals: plain http to another host, a wrong scheme even though the host is
  // this machine, and text with no scheme at all. Each ends the program with exit code 2.
  for (const char* url : {"http://games.example.org", "ftp://127.0.0.1", "nonsense"}) {
    EXPECT_EQ(RunTavlo(std::string("--headless --frames 2 --backend ") + url).first, 2) << url;
  }
  EXPECT_EQ(RunTavlo("--headless --frames 2 --backend https://games.example.org").first, 0);
}

}  // namespace
}  // namespace tavlo::test
