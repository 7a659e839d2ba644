// Every shipped level played headless in the real game by its solution input, from the mission popup
// to the castle: the level-complete panel with three stars, before the timer runs out, and no error
// line in the log but those the game writes by its rules (a mission count, a kicked shell).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "LevelTable.h"
#include "engine/core/Json.h"

namespace tavlo::test {
namespace {

struct Played {
  int code = -1;
  Json report;
  std::vector<std::string> errors;  // the log's error lines
};

Played Play(int level, const std::filesystem::path& input) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("tavlo-solution-" + std::to_string(::getpid()) + "-" + std::to_string(level));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // Long enough for the walk from the pole into the castle and the panel.
  const int frames = LastFrame(input) + 60 * 12;
  const std::string cmd = std::string(TAVLO_BINARY) + " --headless --report --level " + std::to_string(level) +
                          " --data-dir " + (dir / "data").string() + " --input " + input.string() + " --frames " +
                          std::to_string(frames) + " 2>" + (dir / "log").string();
  Played p;
  std::string out;
  if (FILE* f = ::popen(cmd.c_str(), "r")) {
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0) out.append(buf.data(), n);
    p.code = WEXITSTATUS(::pclose(f));
  }
  p.report = Json::parse(out, nullptr, false);
  std::ifstream log(dir / "log");
  for (std::string line; std::getline(log, line);)
    if (line.rfind("[error]", 0) == 0) p.errors.push_back(line);
  std::filesystem::remove_all(dir);
  return p;
}

class LevelSolution : public ::testing::TestWithParam<int> {};

TEST_P(LevelSolution, PlaysToTheCastleWithThreeStars) {
  const int n = GetParam();
  const auto input = SolutionInput(n);
  ASSERT_TRUE(std::filesystem::exists(input)) << "level " << n << " ships without " << input.filename();
  const Played p = Play(n, input);
  ASSERT_EQ(p.code, 0) << "level " << n;
  ASSERT_FALSE(p.report.is_discarded()) << "level " << n << ": no report";
  const Json& r = p.report;
  EXPECT_EQ(r["scene"], "mainPlay") << "level " << n;
  EXPECT_EQ(r["play"]["curLevel"], n);
  EXPECT_EQ(r["result"]["panel"], "complete")
      << "level " << n << " ends on " << r["result"]["panel"] << ", hero " << r["hero"];
  EXPECT_EQ(r["finish"]["starsAwarded"], 3)
      << "level " << n << ": missions left " << r["play"]["totalM1"] << " and " << r["play"]["totalM2"];
  EXPECT_EQ(r["play"]["totalM1"], 0) << "level " << n;
  EXPECT_EQ(r["play"]["totalM2"], 0) << "level " << n;
  EXPECT_EQ(r["result"]["opened"], Json::array({"complete"})) << "level " << n << ": never hurt to death";
  EXPECT_GT(r["play"]["realTime"].get<int>(), 0) << "level " << n << ": the castle before the timer ran out";
  // The game's own error-level lines of a played level: the mission counter's "update" for each
  // count of the second mission and a kicked shell's "Snail Turbo move". Nothing else may appear.
  for (const std::string& e : p.errors)
    EXPECT_TRUE(e == "[error] update" || e == "[error] Snail Turbo move") << "level " << n << ": " << e;
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelSolution, ::testing::ValuesIn(ShippedLevels()),
                         [](const auto& info) { return LevelName(info.param); });

}  // namespace
}  // namespace tavlo::test
