// A seeded mutation loop over the shipped level maps and the mission table: every damaged copy must
// end in an error that names the file, or in a level that builds (and, now and then, runs a frame).
// Never a crash, never a hang. Short by default; longer by hand:
//   TAVLO_FUZZ_ROUNDS=20000 TAVLO_FUZZ_SEED=7 build/test/fuzz_tests
// A failure names the seed and the case; TAVLO_FUZZ_CASE=N replays that case alone.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/EnemyJSon.h"
#include "core/GameData.h"
#include "core/LevelMap.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace tavlo::test {
namespace {

long EnvNumber(const char* name, long fallback) {
  const char* v = std::getenv(name);
  if (!v || !*v) return fallback;
  char* end = nullptr;
  long n = std::strtol(v, &end, 10);
  return (end && *end == 0 && n >= 0) ? n : fallback;
}

// What the loop is doing, for the crash and hang reports (written from a signal handler).
char gCase[256] = "starting";
std::atomic<long> gCaseStarted{0};  // steady-clock seconds when the current case began

void SayCase(int sig) {
  const char head[] = "\nfuzz: died in ";
  (void)!::write(2, head, sizeof head - 1);
  (void)!::write(2, gCase, std::strlen(gCase));
  (void)!::write(2, "\n", 1);
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

long Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Aborts, naming the case, when one case runs far longer than any map can take.
class Watchdog {
 public:
  explicit Watchdog(long limitSeconds)
      : thread_([this, limitSeconds] {
          while (!stop_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            long started = gCaseStarted.load();
            if (started > 0 && Now() - started > limitSeconds) {
              std::fprintf(stderr, "\nfuzz: hang (over %ld s) in %s\n", limitSeconds, gCase);
              std::abort();
            }
          }
        }) {}
  ~Watchdog() {
    stop_ = true;
    thread_.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// The values and pieces a hostile map is made of.
const char* const kValues[] = {
    "1e400",      "-1e400",     "1e39",        "-1",         "0",          "1",
    "2147483647", "2147483648", "-2147483649", "4294967295", "4294967297", "18446744073709551616",
    "1.5",        "1e-400",     "null",        "true",       "\"\"",       "\"x\"",
    "[]",         "{}",         "[1,2]",       "-0"};
const char* const kPieces[] = {
    "\"template\": \"LevelObject/Level1\", ",
    "\"template\": \"LevelObject/Level2\", ",
    "{\"type\": \"group\", \"name\": \"g\", \"layers\": [",
    "\"properties\": [{\"name\": \"sprite\", \"value\": 1}], ",
    "\"properties\": [{\"name\": \"collider\", \"value\": \"box\"}, {\"name\": \"layer\", \"value\": \"99\"}], ",
    "\"gid\": 4294967295, ",
    "\"firstgid\": 2147483647, ",
    "\"source\": \"../../etc/passwd.tsj\", ",
    "\"encoding\": \"base64\", ",
    "{\"id\": 9999, \"type\": \"brick\", \"x\": 1e30, \"y\": -1e30}, ",
    "\"width\": 4000, \"height\": 500, ",
    "\"tilewidth\": 0, ",
};

class Mutator {
 public:
  explicit Mutator(uint64_t seed) : rng_(seed) {}

  std::string Mutate(std::string s) {
    const int n = Pick(1, 4);
    for (int i = 0; i < n && !s.empty(); ++i) {
      // Mostly changes that keep the text JSON, so the loader's checks (not the parser's) are hit.
      switch (std::discrete_distribution<int>({1, 1, 1, 5, 1, 2, 1, 1})(rng_)) {
        case 0:
          s[At(s)] = static_cast<char>(Pick(0, 255));
          break;
        case 1: {
          size_t a = At(s);
          s.erase(a, std::min<size_t>(Pick(1, 400), s.size() - a));
          break;
        }
        case 2: {
          size_t a = At(s);
          std::string chunk = s.substr(a, Pick(1, 2000));
          s.insert(At(s), chunk);
          break;
        }
        case 3:
          ReplaceNumber(s);
          break;
        case 4: {
          // Deep nesting where a value starts.
          size_t colon = s.find(':', At(s));
          if (colon == std::string::npos) break;
          int depth = Pick(1, 300);
          s.insert(colon + 1, std::string(depth, '[') + "1" + std::string(depth, ']'));
          break;
        }
        case 5: {
          // A very long name or text.
          size_t quote = s.find('"', At(s));
          if (quote == std::string::npos) break;
          s.insert(quote + 1, std::string(Pick(1, 100000), static_cast<char>("a(\\*["[Pick(0, 4)])));
          break;
        }
        case 6: {
          size_t brace = s.find('{', At(s));
          if (brace == std::string::npos) break;
          s.insert(brace + 1, kPieces[Pick(0, static_cast<int>(std::size(kPieces)) - 1)]);
          break;
        }
        case 7: {
          // Another line ending or stray control bytes.
          size_t nl = s.find('\n', At(s));
          if (nl != std::string::npos) s[nl] = "\r\0\t"[Pick(0, 2)];
          break;
        }
      }
    }
    return s;
  }

 private:
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  size_t At(const std::string& s) { return std::uniform_int_distribution<size_t>(0, s.size() - 1)(rng_); }

  void ReplaceNumber(std::string& s) {
    size_t a = At(s);
    while (a < s.size() && !(std::isdigit(static_cast<unsigned char>(s[a])) || s[a] == '-')) ++a;
    if (a >= s.size()) return;
    size_t b = a + 1;
    while (b < s.size() && (std::isdigit(static_cast<unsigned char>(s[b])) || s[b] == '.' || s[b] == 'e')) ++b;
    s.replace(a, b - a, kValues[Pick(0, static_cast<int>(std::size(kValues)) - 1)]);
  }

  std::mt19937_64 rng_;
};

class Fuzz : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    GameData::ResetStatics();
    std::signal(SIGABRT, SayCase);
    std::signal(SIGSEGV, SayCase);
    Log::enabled = false;
  }
  void TearDown() override {
    Log::enabled = true;
    gCaseStarted = 0;
    Engine::Get().Reset();
    GameData::ResetStatics();
  }
  const long rounds = EnvNumber("TAVLO_FUZZ_ROUNDS", 2000);
  const uint64_t seed = static_cast<uint64_t>(EnvNumber("TAVLO_FUZZ_SEED", 20261226));
  const long only = EnvNumber("TAVLO_FUZZ_CASE", -1);
};

TEST_F(Fuzz, DamagedLevelMapsGiveAnErrorOrALevel) {
  Watchdog dog(60);
  for (int level : {1, 2, 3, 6}) {
    const std::string file = LevelMap::MapFile(level);
    auto original = Resources::LoadText(file);
    ASSERT_TRUE(original.has_value()) << file;
    Mutator m(seed * 131 + static_cast<uint64_t>(level));
    long built = 0, refused = 0;
    for (long i = 0; i < rounds; ++i) {
      std::string text = m.Mutate(*original);
      if (only >= 0 && i != only) continue;
      std::snprintf(gCase, sizeof gCase, "%s case %ld (TAVLO_FUZZ_SEED=%llu TAVLO_FUZZ_CASE=%ld)", file.c_str(), i,
                    static_cast<unsigned long long>(seed), i);
      gCaseStarted = Now();
      LevelMapData map;
      std::string error;
      if (!LevelMap::Parse(text, file, map, error)) {
        ++refused;
        ASSERT_EQ(error.rfind("level map " + file, 0), 0u) << gCase << ": " << error;
        continue;
      }
      ++built;
      ASSERT_GE(map.width, 1) << gCase;
      GameObject* root = Resources::CreateTemplateRoot("Fuzz");
      LevelMap::Build(map, root);
      // Now and then the level goes into the world and runs: colliders, tiles and markers of
      // odd sizes meet the physics and the renderer.
      if (i % 25 == 0) {
        GameObject* placed = Instantiate(root, Vector3{});
        ASSERT_NE(placed, nullptr) << gCase;
        Engine::Get().RunFrame();
        Engine::Get().RunFrame();
      }
      if (i % 50 == 49) Engine::Get().Reset();
    }
    gCaseStarted = 0;
    std::printf("fuzz: %s: %ld built, %ld refused\n", file.c_str(), built, refused);
    Engine::Get().Reset();
  }
}

TEST_F(Fuzz, DamagedMissionTablesKeepOnlyEntriesInRange) {
  Watchdog dog(60);
  auto original = Resources::LoadText("Mission");
  ASSERT_TRUE(original.has_value());
  Mutator m(seed * 7919);
  for (long i = 0; i < rounds * 4; ++i) {
    std::string text = m.Mutate(*original);
    if (only >= 0 && i != only) continue;
    std::snprintf(gCase, sizeof gCase, "Mission case %ld (TAVLO_FUZZ_SEED=%llu TAVLO_FUZZ_CASE=%ld)", i,
                  static_cast<unsigned long long>(seed), i);
    gCaseStarted = Now();
    auto t = EnemyJSon::Parse(text);
    if (t.entries.size() < 70u) {
      ASSERT_FALSE(t.problems.empty()) << gCase << ": a gap must be reported";
    }
    for (auto& [level, e] : t.entries) {
      ASSERT_EQ(level, e.level) << gCase;
      ASSERT_GE(level, 1) << gCase;
      ASSERT_LE(level, GameData::maxLevel) << gCase;
      for (int q : {e.quantityM1, e.quantityM2}) {
        ASSERT_GE(q, EnemyJSon::kMinQuantity) << gCase;
        ASSERT_LE(q, EnemyJSon::kMaxQuantity) << gCase;
      }
    }
  }
  gCaseStarted = 0;
}

}  // namespace
}  // namespace tavlo::test
