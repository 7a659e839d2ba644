#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"

namespace tavlo::test {
namespace {

class Prefs : public ::testing::Test {
 protected:
  std::string dir;
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("tavlo-prefs-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    PlayerPrefs::SetDirectory(dir);
  }
  void TearDown() override {
    PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
  }
  void Reopen() {
    PlayerPrefs::Close();
    PlayerPrefs::SetDirectory(dir);
  }
};

TEST_F(Prefs, ValuesSurviveReopeningAndTypesDoNotMix) {
  PlayerPrefs::SetInt("Coins", 120);
  PlayerPrefs::SetFloat("sound", 0.5f);
  PlayerPrefs::SetString("stamp", "2026@12@20@10@0@0");
  PlayerPrefs::SetString("quote", "it's \"x\"; DROP TABLE prefs; --");
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 120);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("sound", 1), 0.5f);
  EXPECT_EQ(PlayerPrefs::GetString("stamp"), "2026@12@20@10@0@0");
  EXPECT_EQ(PlayerPrefs::GetString("quote"), "it's \"x\"; DROP TABLE prefs; --");
  // Reading with another type gives the default.
  EXPECT_EQ(PlayerPrefs::GetInt("sound", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("Coins", "none"), "none");
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("missing", 2.5f), 2.5f);
  EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
  PlayerPrefs::DeleteKey("Coins");
  Reopen();
  EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
  EXPECT_TRUE(PlayerPrefs::HasKey("sound"));
}

TEST_F(Prefs, FirstWriteAfterOpeningReadsBackAndDeltasBuildOnStoredValues) {
  PlayerPrefs::SetInt("Coins", 100);
  Reopen();
  // The first call after opening is a write: it must not be lost from the in-memory view.
  PlayerPrefs::SetInt("ITEM-POWER", 2);
  EXPECT_EQ(PlayerPrefs::GetInt("ITEM-POWER"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 100);
  Reopen();
  PlayerPrefs::DeleteKey("Coins");
  EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
  EXPECT_EQ(PlayerPrefs::GetInt("ITEM-POWER"), 2);
}

TEST_F(Prefs, CorruptFileIsMovedAsideAndDefaultsApply) {
  std::filesystem::create_directories(dir);
  {
    std::ofstream f(dir + "/prefs.db", std::ios::binary);
    f << "this is not a database at all, just some bytes that look nothing like SQLite" << std::string(5000, 'x');
  }
  PlayerPrefs::Close();
  PlayerPrefs::SetDirectory(dir);
  bool was = Log::enabled;
  Log::enabled = false;
  int errors = Log::errorCount;
  EXPECT_EQ(PlayerPrefs::GetInt("Coins", 7), 7);
  Log::enabled = was;
  EXPECT_GT(Log::errorCount, errors);
  bool asideFound = false;
  for (auto& e : std::filesystem::directory_iterator(dir))
    asideFound |= e.path().filename().string().rfind("prefs.db.broken-", 0) == 0;
  EXPECT_TRUE(asideFound);
  PlayerPrefs::SetInt("Coins", 3);
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 3);
}

// A child writes numbered keys and reports each write that returned; it is killed at a random moment.
// Every reported write must be present and the store must open cleanly, every time.
TEST_F(Prefs, EveryReturnedWriteSurvivesKillNine) {
  std::mt19937 rng(12345);
  int next = 0;
  for (int round = 0; round < 120; ++round) {
    PlayerPrefs::Close();
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      PlayerPrefs::SetDirectory(dir);
      for (int i = next;; ++i) {
        PlayerPrefs::SetInt("k" + std::to_string(i), i);
        if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(1);
      }
    }
    ::close(fds[1]);
    // Kill it while it is writing: wait for its first write to return, then a random moment more.
    int last = next - 1, v;
    if (::read(fds[0], &v, sizeof v) == sizeof v) last = v;
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(200, 15000)(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    while (::read(fds[0], &v, sizeof v) == sizeof v) last = v;
    ::close(fds[0]);
    PlayerPrefs::SetDirectory(dir);
    for (int i = 0; i <= last; ++i) {
      ASSERT_EQ(PlayerPrefs::GetInt("k" + std::to_string(i), -1), i) << "round " << round << " key " << i;
    }
    next = last + 1;
  }
  EXPECT_GT(next, 120);
}

}  // namespace
}  // namespace tavlo::test
