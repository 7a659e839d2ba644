/*
 * Checks that the key/value store keeps its values across closing, locking, damage and sudden
 * death of the process. Each fixture test works in its own temporary directory and reopens the
 * store when a read has to come from the file instead of memory. Faults are made for real: bytes
 * are overwritten, a forked child holds an SQLite transaction or gives up its privileges, and a
 * writer is killed while it works. The last tests start the game binary on such directories and
 * judge it by exit code and report. PlayerPrefs is static state shared by all of them, so it has
 * to be closed and pointed at a directory in the right order.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include "TavloRun.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"

namespace tavlo::test {
namespace {

// Gives each test an empty directory and takes the store away again, so no value passes from one
// test to the next.
class Prefs : public ::testing::Test {
 protected:
  std::string dir;
  void SetUp() override {
    // The process id keeps parallel runs apart and the test name keeps tests within one run apart.
    dir = std::filesystem::temp_directory_path() / ("tavlo-prefs-" + std::to_string(::getpid()) + "-" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    PlayerPrefs::SetDirectory(dir);
  }
  void TearDown() override {
    // Closed first, so that the database is not still open when its files are deleted.
    PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
  }
  // Drops the open store and points at the same directory again, so that what is read next has to
  // come from disk.
  void Reopen() {
    PlayerPrefs::Close();
    PlayerPrefs::SetDirectory(dir);
  }
};

TEST_F(Prefs, ValuesSurviveReopeningAndTypesDoNotMix) {
  PlayerPrefs::SetInt("Coins", 120);
  PlayerPrefs::SetFloat("sound", 0.5f);
  PlayerPrefs::SetString("stamp", "2026@12@20@10@0@0");
  // Quotes, a semicolon and an SQL comment mark would break a statement pasted together from text;
  // the value must come back unchanged.
  PlayerPrefs::SetString("quote", "it's \"x\"; DROP TABLE prefs; --");
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 120);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("sound", 1), 0.5f);
  EXPECT_EQ(PlayerPrefs::GetString("stamp"), "2026@12@20@10@0@0");
  EXPECT_EQ(PlayerPrefs::GetString("quote"), "it's \"x\"; DROP TABLE prefs; --");
  // Reading with another type gives the default.
  EXPECT_EQ(PlayerPrefs::GetInt("sound", -1), -1);
  // The stored integer is not converted to "120": a type mismatch counts as no value.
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
  // Writing one key first must not hide the others: the stored 100 has to be loaded as well.
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 100);
  Reopen();
  PlayerPrefs::DeleteKey("Coins");
  EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
  EXPECT_EQ(PlayerPrefs::GetInt("ITEM-POWER"), 2);
}

TEST_F(Prefs, CorruptFileIsMovedAsideAndDefaultsApply) {
  std::filesystem::create_directories(dir);
  {
    // The text lacks the header that starts every SQLite database, so the file cannot be opened as
    // one.
    std::ofstream f(dir + "/prefs.db", std::ios::binary);
    f << "this is not a database at all, just some bytes that look nothing like SQLite" << std::string(5000, 'x');
  }
  PlayerPrefs::Close();
  PlayerPrefs::SetDirectory(dir);
  bool was = Log::enabled;
  Log::enabled = false;
  // Sampled after SetDirectory, so the rise checked below must come from the read itself. The
  // count goes up even while log output is switched off.
  int errors = Log::errorCount;
  EXPECT_EQ(PlayerPrefs::GetInt("Coins", 7), 7);
  Log::enabled = was;
  EXPECT_GT(Log::errorCount, errors);
  bool asideFound = false;
  for (auto& e : std::filesystem::directory_iterator(dir))
    asideFound |= e.path().filename().string().rfind("prefs.db.broken-", 0) == 0;
  EXPECT_TRUE(asideFound);
  // After the move the store must be usable again, with the new value landing in a fresh prefs.db.
  PlayerPrefs::SetInt("Coins", 3);
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 3);
}

// A child writes numbered keys and reports each write that returned; it is killed at a random moment.
// Every reported write must be present and the store must open cleanly, every time.
TEST_F(Prefs, EveryReturnedWriteSurvivesKillNine) {
  // The fixed seed repeats the same series of delays in each run, though the exact point of the
  // kill still depends on scheduling.
  std::mt19937 rng(12345);
  int next = 0;
  for (int round = 0; round < 120; ++round) {
    // Closed before the fork, because an SQLite connection must not be carried into a child
    // process.
    PlayerPrefs::Close();
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      PlayerPrefs::SetDirectory(dir);
      // The loop has no end of its own; the child runs until it is killed or the pipe fails. A
      // number goes into the pipe after SetInt has returned, so each number received stands for a
      // finished write. Writes this small are atomic on a pipe, so the parent never reads half a
      // number.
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
    // Numbers reported just before the kill are still in the pipe, so it is drained after the
    // child is gone. That loop can reach end of file because the parent has closed its own copy of
    // the write end.
    int status = 0;
    ::waitpid(pid, &status, 0);
    while (::read(fds[0], &v, sizeof v) == sizeof v) last = v;
    ::close(fds[0]);
    PlayerPrefs::SetDirectory(dir);
    // Starts at key 0 each round, so a later kill must not damage what earlier rounds stored
    // either.
    for (int i = 0; i <= last; ++i) {
      ASSERT_EQ(PlayerPrefs::GetInt("k" + std::to_string(i), -1), i) << "round " << round << " key " << i;
    }
    // The child may have stored one more key than it reported. With last at 41, k42 may already
    // exist; the next round writes it again with the same value.
    next = last + 1;
  }
  // One new key in each of the 120 rounds gives exactly 120, so a larger number shows that some
  // kills came after several writes.
  EXPECT_GT(next, 120);
}

// Another process holding the store with an open transaction until it is let go.
class Holder {
 public:
  // Two pipes keep both processes in step. The child sends 'y' or 'n' once its transaction is open
  // or has failed, then blocks on the second pipe until it is released. The constructor waits for
  // that answer, so when it returns the lock is already held or held() is false.
  Holder(const std::string& path, const char* begin) {
    int ready[2], release[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(release[1]);
      sqlite3* db = nullptr;
      char ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                        sqlite3_exec(db, begin, nullptr, nullptr, nullptr) == SQLITE_OK
                    ? 'y'
                    : 'n';
      if (::write(ready[1], &ok, 1) != 1) ::_exit(1);
      char c;
      // Returns 1 for a release byte and 0 when the other end was closed; both lead to the
      // rollback.
      if (::read(release[0], &c, 1) < 0) ::_exit(1);
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close(db);
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    char ok = 'n';
    // A child that dies without answering gives a read of 0 bytes, which counts as not held.
    held_ = ::read(ready[0], &ok, 1) == 1 && ok == 'y';
    ::close(ready[0]);
  }
  ~Holder() { Release(); }
  void Release() {
    // Makes a second call, such as the destructor's after an explicit Release, do nothing. It also
    // keeps -1 away from kill and waitpid, where it would mean many processes instead of one.
    if (pid_ <= 0) return;
    char c = 'x';
    if (::write(release_, &c, 1) != 1) ::kill(pid_, SIGKILL);
    ::close(release_);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  bool held() const { return held_; }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
  bool held_ = false;
};

// Counts directory entries whose name starts with prefix; rfind with position 0 can match nowhere
// but at the start. The rest of the name is left open because the tests do not rely on it.
int CountAside(const std::string& dir, const std::string& prefix) {
  int n = 0;
  for (auto& e : std::filesystem::directory_iterator(dir)) n += e.path().filename().string().rfind(prefix, 0) == 0;
  return n;
}

// Silences the log for one scope. The old value is saved by the member initialiser, which runs
// before the constructor body switches logging off, and it is restored even when an ASSERT leaves
// the test early.
struct Quiet {
  bool was = Log::enabled;
  Quiet() { Log::enabled = false; }
  ~Quiet() { Log::enabled = was; }
};

// Locked by another program is not damaged: the store is read when it can be, never moved aside,
// and what it held is still there afterwards.
TEST_F(Prefs, ALockedOrBusyStoreIsNeverTakenForDamage) {
  struct Case {
    const char* begin;
    PlayerPrefs::Status expected;
    bool readable;
  };
  // With a rollback journal an exclusive transaction shuts out readers as well, so the default -1
  // is expected. An immediate one blocks other writers but lets the stored 120 be read.
  for (Case c : {Case{"BEGIN EXCLUSIVE", PlayerPrefs::Status::Busy, false},
                 Case{"BEGIN IMMEDIATE", PlayerPrefs::Status::ReadOnly, true}}) {
    SCOPED_TRACE(c.begin);
    PlayerPrefs::SetDirectory(dir);
    PlayerPrefs::SetInt("Coins", 120);
    // Closed so that this process has no open connection of its own while the holder takes its
    // lock.
    PlayerPrefs::Close();
    Holder other(PlayerPrefs::FilePath(), c.begin);
    ASSERT_TRUE(other.held());
    PlayerPrefs::SetDirectory(dir);
    {
      Quiet q;
      std::string why;
      EXPECT_EQ(PlayerPrefs::Open(&why), c.expected) << why;
      EXPECT_NE(why.find("another program"), std::string::npos) << why;
      EXPECT_EQ(PlayerPrefs::GetInt("Coins", -1), c.readable ? 120 : -1);
      PlayerPrefs::SetInt("Coins", 5);  // kept in memory for the run
      EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 5);
    }
    other.Release();
    Reopen();
    EXPECT_EQ(PlayerPrefs::Open(), PlayerPrefs::Status::Open);
    // The 5 set while the file was locked lived in memory for that run and must not have reached
    // the file, so 120 is back.
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 120);
    EXPECT_EQ(CountAside(dir, "prefs.db.broken-"), 0);
  }
}

// Runs `check` in a child process without root's right to ignore file permissions; returns its
// exit code.
int AsUnprivileged(const std::function<int()>& check) {
  pid_t pid = ::fork();
  if (pid == 0) {
    // The group is changed first, since after setuid the process would no longer have the right to
    // do it. Exit code 99 marks a failure here and stays clear of the small codes the checks
    // return.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(99);
    Log::enabled = false;
    ::_exit(check());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // 98 means that the child was ended by a signal and gave no exit code.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

// Read-only and unreadable stores, and a damaged one in a directory where it cannot be moved: each
// is left where it is, and the reason is told truthfully.
TEST_F(Prefs, StoresThatCannotBeWrittenOrReadAreLeftAsTheyAre) {
  namespace fs = std::filesystem;
  PlayerPrefs::SetInt("Coins", 120);
  PlayerPrefs::Close();
  const std::string path = dir + "/prefs.db";
  // Other users may list and enter the directory but not create or rename entries in it, which is
  // what the unprivileged child runs into.
  fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                           fs::perms::others_exec);
  // 1: read-only file in a directory the player cannot write.
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Each return value names the step that failed: 1 the status, 2 the message, 3 the stored value,
  // 4 the value kept in memory.
  EXPECT_EQ(AsUnprivileged([&] {
              PlayerPrefs::SetDirectory(dir);
              std::string why;
              if (PlayerPrefs::Open(&why) != PlayerPrefs::Status::ReadOnly) return 1;
              if (why.find("cannot be written") == std::string::npos) return 2;
              if (PlayerPrefs::GetInt("Coins") != 120) return 3;
              PlayerPrefs::SetInt("Coins", 7);
              return PlayerPrefs::GetInt("Coins") == 7 ? 0 : 4;
            }),
            0);
  // 2: unreadable.
  fs::permissions(path, fs::perms::none);
  EXPECT_EQ(AsUnprivileged([&] {
              PlayerPrefs::SetDirectory(dir);
              std::string why;
              if (PlayerPrefs::Open(&why) != PlayerPrefs::Status::Unavailable) return 1;
              return why.find("cannot be read") == std::string::npos ? 2 : 0;
            }),
            0);
  // Gives the owner access again, as the parent may itself be running without root and has to
  // reopen the file.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(CountAside(dir, "prefs.db.broken-"), 0);
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 120) << "untouched";
  PlayerPrefs::Close();
  // 3: damaged, but the directory does not let it be moved: said so, not claimed moved.
  {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << "not a database" << std::string(5000, 'x');
  }
  // With the file open to everyone, the child meets the damage itself and not a permission error;
  // the directory still refuses the move.
  fs::permissions(path, fs::perms::all);
  EXPECT_EQ(AsUnprivileged([&] {
              PlayerPrefs::SetDirectory(dir);
              std::string why;
              if (PlayerPrefs::Open(&why) != PlayerPrefs::Status::Unavailable) return 1;
              return why.find("could not be moved aside") == std::string::npos ? 2 : 0;
            }),
            0);
  EXPECT_TRUE(fs::exists(path));
  EXPECT_EQ(CountAside(dir, "prefs.db.broken-"), 0);
}

// Damage that shows up after the store opened: moved aside once, and everything the run holds is
// written to a fresh store.
TEST_F(Prefs, DamageFoundAfterOpeningKeepsTheRunsValues) {
  PlayerPrefs::SetInt("Coins", 100);
  PlayerPrefs::SetString("stamp", "2026@6@1@12@0@0");
  const std::string path = dir + "/prefs.db";
  {
    // Behind the store's back: the table's pages become garbage and the change counter moves on,
    // so the next write reads them again.
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    unsigned char counter[4];
    // SQLite keeps its change counter big-endian in bytes 24 to 27, so index 3 is the lowest byte.
    // A wrap from 255 to 0 without a carry is fine here, since the value just has to differ from
    // the one the open connection remembers.
    f.seekg(24);
    f.read(reinterpret_cast<char*>(counter), 4);
    counter[3] = static_cast<unsigned char>(counter[3] + 1);
    f.seekp(24);
    f.write(reinterpret_cast<char*>(counter), 4);
    // With 4096-byte pages this leaves the first page, which holds the header, intact and spoils
    // the two after it. The file still looks like a database until its contents are read.
    f.seekp(4096);
    std::string junk(8192, '\xff');
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
  }
  {
    Quiet q;
    // This write meets the damage. The new 150 has to survive, and so does "stamp", which is not
    // written again by the test and can come just from what the run holds.
    PlayerPrefs::SetInt("Coins", 150);
    PlayerPrefs::SetInt("later", 1);
  }
  // Exactly one: the second write must go to the fresh store and not trigger another move.
  EXPECT_EQ(CountAside(dir, "prefs.db.broken-"), 1);
  Reopen();
  EXPECT_EQ(PlayerPrefs::Open(), PlayerPrefs::Status::Open);
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 150);
  EXPECT_EQ(PlayerPrefs::GetString("stamp"), "2026@6@1@12@0@0");
  EXPECT_EQ(PlayerPrefs::GetInt("later"), 1);
}

TEST_F(Prefs, DamageInsideAValidFileIsFoundAtOpen) {
  PlayerPrefs::SetInt("Coins", 100);
  PlayerPrefs::Close();
  {
    std::fstream f(dir + "/prefs.db", std::ios::binary | std::ios::in | std::ios::out);
    // The header page stays valid, so a look at the start of the file would not be enough to
    // notice the damage.
    f.seekp(4096);
    std::string junk(4096, '\xff');
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
  }
  PlayerPrefs::SetDirectory(dir);
  {
    Quiet q;
    // Nothing was held in memory before this open, so the old 100 is lost and the default applies,
    // unlike in the test above.
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", -1), -1);
  }
  EXPECT_EQ(CountAside(dir, "prefs.db.broken-"), 1);
}

// A -wal file from another database next to the store is not applied to it.
TEST_F(Prefs, AForeignWalFileIsSetAsideUnread) {
  PlayerPrefs::SetInt("Coins", 120);
  PlayerPrefs::Close();
  const std::string other = dir + "/other.db";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
  // Switching off automatic checkpoints keeps the inserted row in the -wal file, so the copy
  // really carries a rival value for Coins.
  ASSERT_EQ(sqlite3_exec(db,
                         "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                         "INSERT INTO prefs VALUES ('Coins', 1, 999999);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // Has to come before sqlite3_close: closing the last connection normally checkpoints the -wal
  // file and deletes it.
  std::filesystem::copy_file(other + "-wal", dir + "/prefs.db-wal");
  sqlite3_close(db);
  PlayerPrefs::SetDirectory(dir);
  {
    Quiet q;
    EXPECT_EQ(PlayerPrefs::Open(), PlayerPrefs::Status::Open);
  }
  // 999999 here would mean that the foreign log had been replayed into the store.
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 120);
  EXPECT_EQ(CountAside(dir, "prefs.db-wal.foreign-"), 1);
  EXPECT_EQ(CountAside(dir, "prefs.db.broken-"), 0);
}

// ---- the game itself, as a second process ----

// Whether some process holds the directory's lock, read from the system's lock table so the probe
// never takes the lock itself (a first game starting at that moment would be refused).
bool LockHeld(const std::string& dir) {
  struct stat st {};
  // No lock file yet means that no game has got that far, which the waiting caller treats as "not
  // held".
  if (::stat((dir + "/tavlo.lock").c_str(), &st) != 0) return false;
  std::ifstream locks("/proc/locks");
  // The lock table ends its device and inode field with the inode, so the colon and the space
  // fence the number in: 12 matches neither 112 nor 123.
  const std::string inode = ":" + std::to_string(st.st_ino) + " ";
  for (std::string line; std::getline(locks, line);)
    if (line.find("FLOCK") != std::string::npos && line.find(inode) != std::string::npos) return true;
  return false;
}

TEST_F(Prefs, ASecondGameOnTheSameDataDirectoryIsRefused) {
  std::filesystem::create_directories(dir);
  pid_t first = -1;
  // Large enough that the first game is still running during all the checks; it is ended by the
  // kill further down.
  std::string frames = "100000000";
  const char* argv[] = {TAVLO_BINARY, "--headless", "--frames", frames.c_str(), "--data-dir", dir.c_str(), nullptr};
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  ASSERT_EQ(posix_spawn(&first, TAVLO_BINARY, &quiet, nullptr, const_cast<char**>(argv), environ), 0);
  posix_spawn_file_actions_destroy(&quiet);
  // Polls for up to 600 times 50 ms, about 30 seconds, and stops as soon as the lock appears.
  for (int i = 0; i < 600 && !LockHeld(dir); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(LockHeld(dir)) << "the first game never started";
  EXPECT_EQ(RunTavlo("--headless --frames 5 --data-dir " + dir).first, 1);
  EXPECT_EQ(RunTavlo("--headless --frames 5 --data-dir " + dir + "/elsewhere").first, 0) << "another directory is free";
  ::kill(first, SIGKILL);
  ::waitpid(first, nullptr, 0);
  // The first game has been waited for by now, so the kernel has already dropped its lock.
  EXPECT_EQ(RunTavlo("--headless --frames 5 --data-dir " + dir).first, 0) << "the lock goes with its process";
}

TEST_F(Prefs, ALockedStoreSurvivesAStart) {
  PlayerPrefs::SetInt("Coins", 120);
  PlayerPrefs::Close();
  {
    Holder other(dir + "/prefs.db", "BEGIN EXCLUSIVE");
    ASSERT_TRUE(other.held());
    EXPECT_EQ(RunTavlo("--headless --frames 5 --data-dir " + dir).first, 1) << "refused, with a message";
  }
  {
    Holder other(dir + "/prefs.db", "BEGIN IMMEDIATE");
    ASSERT_TRUE(other.held());
    auto [code, out] = RunTavlo("--headless --frames 5 --report --data-dir " + dir);
    EXPECT_EQ(code, 0) << "readable: the game starts on what is stored";
    // Parsing with exceptions off turns bad output into a discarded value, so the test can fail
    // with the text the game printed.
    Json report = Json::parse(out, nullptr, false);
    ASSERT_FALSE(report.is_discarded()) << out;
    EXPECT_EQ(report["prefs"]["Coins"], 120);
  }
  EXPECT_EQ(CountAside(dir, "prefs.db.broken-"), 0);
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 120);
}

TEST(PrefsDirectory, TheRootOrAPathThatCannotBeMadeIsRefused) {
  auto base = std::filesystem::temp_directory_path() / ("tavlo-datadir-" + std::to_string(::getpid()));
  std::filesystem::create_directories(base);
  std::ofstream(base / "file") << "x";
  // Three spellings of the root directory, a path that is a plain file, and one that would need a
  // directory inside that file.
  for (std::string bad : {std::string("/"), std::string("/.."), std::string("//"), (base / "file").string(),
                          (base / "file" / "sub").string()}) {
    EXPECT_NE(PlayerPrefs::CheckDirectory(bad), "") << bad;
    // Exit code 2 sets a bad directory apart from the 1 given for one that is in use.
    EXPECT_EQ(RunTavlo("--headless --frames 1 --data-dir " + bad).first, 2) << bad;
  }
  // An empty string means accepted. The check also creates missing directories, parents included,
  // as the next line confirms.
  EXPECT_EQ(PlayerPrefs::CheckDirectory((base / "new" / "deep").string()), "");
  EXPECT_TRUE(std::filesystem::is_directory(base / "new" / "deep"));
  std::filesystem::remove_all(base);
}

}  // namespace
}  // namespace tavlo::test
