// The whole game from a fresh data directory, level after level in order, as a player goes: the
// first screen, the main menu's play button, the level map (its page, the level's button, which
// only an unlocked level answers), each level played by its solution input to the level-complete
// panel, and that panel's next-level button. Every launch keeps the one data directory, so the
// save carries 70 levels of progress from run to run.
//
// The game is split into seven parts of ten levels (ctest runs them in order by their fixtures);
// each part leaves the data directory and a small ledger for the next. Every level must ship: a
// missing map or solution input fails its part and ends the whole game there (the later parts skip).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/Json.h"
#include "levels/LevelTable.h"

namespace tavlo::test {
namespace {

constexpr int kLevels = 70;
constexpr int kLevelsPerMapPage = 14;

const std::filesystem::path& GameDir() {
  static const std::filesystem::path dir = TAVLO_WHOLE_GAME_DIR;
  return dir;
}
std::filesystem::path DataDir() { return GameDir() / "data"; }
std::filesystem::path LedgerFile() { return GameDir() / "ledger.json"; }

struct Run {
  Json report;
  std::vector<std::string> errors;  // the log's error lines
};

Run Tavlo(const std::string& args, const std::string& script) {
  const auto input = GameDir() / "input.txt";
  const auto log = GameDir() / "log.txt";
  std::ofstream(input) << script;
  const std::string cmd = std::string(TAVLO_BINARY) + " --headless --report --data-dir " + DataDir().string() +
                          " --input " + input.string() + " " + args + " 2>" + log.string();
  std::string out;
  if (FILE* f = ::popen(cmd.c_str(), "r")) {
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0) out.append(buf.data(), n);
    ::pclose(f);
  }
  Run r;
  r.report = Json::parse(out, nullptr, false);
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("[error]", 0) == 0) r.errors.push_back(line);
  return r;
}

// A solution input's text (ending in a line break, for the lines added after it), and its last frame.
std::string ReadInput(int level, int& lastFrame) {
  std::ifstream in(SolutionInput(level));
  std::ostringstream text;
  text << in.rdbuf();
  lastFrame = LastFrame(SolutionInput(level));
  std::string s = text.str();
  if (!s.empty() && s.back() != '\n') s += '\n';
  return s;
}

int Pref(const Json& report, const std::string& key) {
  const Json& v = report["prefs"][key];
  return v.is_number() ? v.get<int>() : 0;
}

struct Ledger {
  int next = 1;          // the level the next part starts at
  bool stopped = false;  // a level that does not ship ended the game
  long long coins = 0;   // coins the missions asked for, at least picked up
  int kills = 0;         // enemies the missions asked for that the statistic counts, at least killed
};

Ledger ReadLedger() {
  Ledger l;
  std::ifstream in(LedgerFile());
  const Json j = Json::parse(in, nullptr, false);
  if (j.is_object()) {
    l.next = j.value("next", 1);
    l.stopped = j.value("stopped", false);
    l.coins = j.value("coins", 0LL);
    l.kills = j.value("kills", 0);
  }
  return l;
}

void WriteLedger(const Ledger& l) {
  std::ofstream(LedgerFile())
      << Json{{"next", l.next}, {"stopped", l.stopped}, {"coins", l.coins}, {"kills", l.kills}}.dump();
}

// Bats and mummies count for their missions but not in the killed-enemies statistic.
bool InKillStatistic(const std::string& kind) { return kind != "bat" && kind != "mummies"; }

// What the level's missions ask for: its coins, or the enemies the killed-enemies statistic counts
// (diamonds are neither).
int Asked(int level, bool coins) {
  std::ifstream in(SourceRoot() / "assets" / "Mission.json");
  const Json table = Json::parse(in, nullptr, false);
  int asked = 0;
  if (!table.is_array()) return 0;
  for (const Json& row : table) {
    if (!row.is_array() || row.size() < 3 || row[0].value("level", 0) != level) continue;
    for (size_t i = 1; i < row.size(); ++i) {
      const bool isCoin = row[i][0] == "coin";
      const std::string kind = row[i][0].is_string() ? row[i][0].get<std::string>() : "";
      if (isCoin == coins && kind != "diamond" && (coins || InKillStatistic(kind))) asked += row[i][1].get<int>();
    }
  }
  return asked;
}

// From the first screen to level n's mission popup through the main menu and the level map.
void ChooseOnTheMap(int n) {
  std::ostringstream s;
  s << "20 tap ButtonPlay\n";
  for (int page = 0; page < (n - 1) / kLevelsPerMapPage; ++page) s << 22 + 2 * page << " tap ButtonForward\n";
  s << "32 tap " << n << "\n";
  const Run r = Tavlo("--frames 60", s.str());
  ASSERT_FALSE(r.report.is_discarded()) << "level " << n << ": no report";
  EXPECT_EQ(r.report["scene"], "mainPlay") << "level " << n << " is not open on the map";
  EXPECT_EQ(r.report["gameData"]["level"], n);
  EXPECT_EQ(r.report["play"]["gameState"], "PAUSE") << "level " << n << ": its mission popup";
  EXPECT_TRUE(r.errors.empty()) << "level " << n << " from the map: " << r.errors.front();
}

bool Ships(int n) {
  return std::filesystem::exists(SourceRoot() / "assets" / "levels" / (LevelName(n) + ".tmj")) &&
         std::filesystem::exists(SolutionInput(n));
}

// Level n by its solution from the mission popup to the panel, then the panel's next-level button.
void PlayAndGoOn(int n, Ledger& ledger, const Json& before) {
  int last = 0;
  std::string script = ReadInput(n, last);
  const int panel = last + 60 * 12;  // the walk into the castle and the panel, as the solution table allows
  // The next-level button, unless there is no next level to open (the game would go back to the map).
  const bool goOn = n < kLevels && Ships(n + 1);
  if (goOn) script += std::to_string(panel) + " tap gButtonPlay\n";
  const Run r = Tavlo("--level " + std::to_string(n) + " --frames " + std::to_string(panel + 120), script);
  ASSERT_FALSE(r.report.is_discarded()) << "level " << n << ": no report";
  const Json& rep = r.report;
  EXPECT_EQ(rep["result"]["opened"], Json::array({"complete"})) << "level " << n << ": won without a death";
  EXPECT_EQ(rep["result"]["stars"], 3) << "level " << n;
  EXPECT_EQ(rep["prefs"][std::to_string(n)], 3) << "level " << n << ": its stars stored";
  EXPECT_EQ(Pref(rep, "StarTotal"), Pref(before, "StarTotal") + 3) << "level " << n;
  EXPECT_GE(Pref(rep, "GameLevel"), std::min(n + 1, kLevels)) << "level " << n << ": the next level open";
  if (goOn) {
    EXPECT_EQ(rep["scene"], "mainPlay") << "level " << n << ": the next-level button";
    EXPECT_EQ(rep["gameData"]["level"], n + 1) << "level " << n << ": the next-level button";
  }
  for (const std::string& e : r.errors)
    EXPECT_TRUE(e == "[error] update" || e == "[error] Snail Turbo move") << "level " << n << ": " << e;

  // What the run earned stays in the save on top of what the levels before earned: at least the
  // coins its coin mission asked for (each coin picked up adds one to the balance), and its score in
  // the score statistic, which takes the level's score when the stars are given (a boss's own points
  // may come after that and show on the panel only).
  const int coins = Pref(rep, "Coins") - Pref(before, "Coins");
  EXPECT_GE(coins, std::max(1, Asked(n, true))) << "level " << n << ": its coins kept";
  const long long score = rep["result"]["score"].is_number() ? rep["result"]["score"].get<long long>() : 0;
  EXPECT_EQ(rep["prefs"]["MrJux-Score-" + std::to_string(n)], score) << "level " << n << ": its best score";
  const int scoreGain = Pref(rep, "yIvo-TotalScore") - Pref(before, "yIvo-TotalScore");
  EXPECT_GT(scoreGain, 0) << "level " << n;
  EXPECT_LE(scoreGain, score) << "level " << n;
  ledger.coins += Asked(n, true);
  ledger.kills += Asked(n, false);
}

void PlayPart(int first, int last) {
  if (first == 1) {
    std::filesystem::remove_all(GameDir());
    std::filesystem::create_directories(GameDir());
    WriteLedger({});
  }
  Ledger ledger = ReadLedger();
  if (ledger.stopped) GTEST_SKIP() << "the whole game stopped at level " << ledger.next << ", which does not ship";
  ASSERT_EQ(ledger.next, first) << "the parts before this one did not finish: ctest runs them in order";

  Json before = Tavlo("--frames 1", "").report;
  for (int n = first; n <= last; ++n) {
    if (!Ships(n)) {
      ledger.next = n;
      ledger.stopped = true;
      WriteLedger(ledger);
      FAIL() << "level " << n
             << " does not ship (its map or its solution input is missing): the whole game stops there";
    }
    ChooseOnTheMap(n);
    PlayAndGoOn(n, ledger, before);
    if (::testing::Test::HasFailure()) return;  // the later levels would only repeat the first fault
    before = Tavlo("--frames 1", "").report;
    ledger.next = n + 1;
    WriteLedger(ledger);
  }

  if (last == kLevels) {
    const Json& end = before;
    for (int n = 1; n <= kLevels; ++n) EXPECT_EQ(end["prefs"][std::to_string(n)], 3) << "level " << n;
    EXPECT_EQ(Pref(end, "StarTotal"), 210);
    EXPECT_EQ(Pref(end, "GameLevel"), kLevels);
    EXPECT_GE(Pref(end, "Coins"), ledger.coins) << "at least the coins the missions asked for";
    EXPECT_GE(Pref(end, "yIvo-KilledEnemies"), ledger.kills)
        << "at least the enemies the missions asked for (bats and mummies aside)";
  }
}

TEST(WholeGame, Levels1To10) { PlayPart(1, 10); }
TEST(WholeGame, Levels11To20) { PlayPart(11, 20); }
TEST(WholeGame, Levels21To30) { PlayPart(21, 30); }
TEST(WholeGame, Levels31To40) { PlayPart(31, 40); }
TEST(WholeGame, Levels41To50) { PlayPart(41, 50); }
TEST(WholeGame, Levels51To60) { PlayPart(51, 60); }
TEST(WholeGame, Levels61To70) { PlayPart(61, 70); }

}  // namespace
}  // namespace tavlo::test
