/*
 * Runs the game as a separate process with each value of the ads option and checks its exit code
 * and the ads part of its JSON report.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "TavloRun.h"
#include "engine/core/Json.h"

namespace tavlo::test {
namespace {

TEST(ServicesRunner, AdsOptionSetsTheOutcomeAndTheReportShowsIt) {
  struct Case {
    const char* option;
    int exitCode;
    const char* outcome;
    bool bannerShown;
  };
  // No option behaves like "loaded". An early close concerns videos, so the banner still shows; an
  // unknown word ends the program with code 2.
  const Case cases[] = {
      {"", 0, "loaded", true},
      {"--ads loaded", 0, "loaded", true},
      {"--ads nofill", 0, "nofill", false},
      {"--ads early-close", 0, "early-close", true},
      {"--ads sometimes", 2, nullptr, false},
  };
  auto dir = std::filesystem::temp_directory_path() / ("tavlo-services-runner-" + std::to_string(::getpid()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    // Each case starts without the preferences of the one before.
    std::filesystem::remove_all(dir);
    auto [code, out] =
        RunTavlo(std::string("--headless --report --frames 30 --data-dir ") + dir.string() + " " + c.option);
    EXPECT_EQ(code, c.exitCode);
    // A refused option has only its exit code to check, with no report to parse.
    if (!c.outcome) continue;
    Json report = Json::parse(out, nullptr, false);
    ASSERT_FALSE(report.is_discarded()) << out;
    ASSERT_TRUE(report.contains("ads"));
    EXPECT_EQ(report["ads"]["outcome"], c.outcome);
    EXPECT_EQ(report["ads"]["bannerShown"], c.bannerShown);
    EXPECT_EQ(report["ads"]["interstitialsShown"], 0);
    EXPECT_TRUE(report["analytics"].is_array());
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tavlo::test
