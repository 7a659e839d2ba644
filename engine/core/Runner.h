#pragma once
// The command-line runner: options, the frame loop of a run and the JSON report.
// Subsystems declare their own options and report sections (usually from a static registrar).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace tavlo {

class Runner {
 public:
  struct Option {
    std::string name;       // "--level"
    std::string valueName;  // "N"; empty for a flag
    std::string help;
    // Checks and applies the value; returns an error message, or empty when accepted.
    std::function<std::string(const std::string& value)> apply;
  };
  static void DeclareOption(Option option);
  // A report key with the function that fills it; keys keep their declaration order.
  static void AddReportSection(const std::string& key, std::function<Json()> fill);
  // Runs once options are applied and the first scene is queued, before the first frame.
  static void AddStartHook(const std::string& name, std::function<void()> hook);
  // Runs after the last frame, before the report (the screenshot of the last frame).
  static void AddEndHook(const std::string& name, std::function<void()> hook);
  static Json BuildReport();

  // The run: parse, start, loop, report. Returns the process exit code.
  static int Main(int argc, char** argv);

  // Values of the common options, for subsystems that need them.
  static bool headless();
  static std::optional<std::string> screenshotPath();
  static int framesRequested();  // 0: until quit
  static std::string Usage();
};

// Declares an option or a report section at static-initialisation time.
struct RunnerOptionRegistrar {
  explicit RunnerOptionRegistrar(Runner::Option o) { Runner::DeclareOption(std::move(o)); }
};
struct RunnerReportRegistrar {
  RunnerReportRegistrar(const std::string& key, std::function<Json()> fill) {
    Runner::AddReportSection(key, std::move(fill));
  }
};

}  // namespace tavlo
