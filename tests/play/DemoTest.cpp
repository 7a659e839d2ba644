// The headless demo that ./run.sh runs without a display, with the input and the frame count that
// run.sh passes: it plays the way in, from the main menu over the level map to level 1's castle and
// its level-complete panel.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "TavloRun.h"
#include "engine/core/Json.h"

namespace tavlo::test {
namespace {

const std::filesystem::path kRoot = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();

// The demo's command line in run.sh: its input file and its --frames.
std::pair<std::string, std::string> DemoArgs() {
  std::ifstream f(kRoot / "run.sh");
  std::stringstream ss;
  ss << f.rdbuf();
  const std::string text = ss.str();
  auto word = [&](const std::string& option) {
    const size_t at = text.find(option + " ");
    if (at == std::string::npos) return std::string();
    const size_t begin = at + option.size() + 1;
    return text.substr(begin, text.find_first_of(" \n", begin) - begin);
  };
  const std::string input = word("--input"), frames = word("--frames");
  if (input.empty() || frames.empty()) return {};
  return {(kRoot / input).string(), frames};
}

TEST(Demo, PlaysFromTheMenuOverTheMapToTheCastleAndTheResultPanel) {
  const auto [input, frames] = DemoArgs();
  ASSERT_FALSE(input.empty()) << "run.sh names the demo's input and frames";
  const auto dir = std::filesystem::temp_directory_path() / ("tavlo-demo-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto [code, out] =
      RunTavlo("--headless --report --input " + input + " --frames " + frames + " --data-dir " + dir.string());
  std::filesystem::remove_all(dir);
  ASSERT_EQ(code, 0);
  Json r = Json::parse(out, nullptr, false);
  ASSERT_FALSE(r.is_discarded()) << out;
  EXPECT_EQ(r["scene"], "mainPlay");
  EXPECT_EQ(r["play"]["curLevel"], 1);
  EXPECT_TRUE(r["finish"]["reached"].get<bool>()) << "the pole";
  EXPECT_TRUE(r["finish"]["dialogOpened"].get<bool>()) << "the castle";
  EXPECT_EQ(r["result"]["panel"], "complete") << r["result"].dump();
  EXPECT_GE(r["result"]["stars"].get<int>(), 1);
  EXPECT_EQ(r["prefs"]["GameLevel"], 2) << "level 2 is open";
}

}  // namespace
}  // namespace tavlo::test
