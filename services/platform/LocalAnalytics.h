#pragma once
// The desktop stand-ins of the two analytics destinations. Each keeps every event in memory (for
// tests and the runner's report) and appends it as one JSON line to analytics.jsonl in the
// preferences directory:
//   {"sink":"analytics","event":"level_end","params":{"level":3,"pass":"True",...}}
//   {"sink":"app_events","event":"level_end","valueToSum":null,"params":{"level":3,"pass":true,...}}
// Parameters keep their order and their types (number, text, true/false). No device or player
// identifier is attached to a line.
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "services/platform/AnalyticsSink.h"

namespace tavlo {

struct RecordedEvent {
  std::string name;
  Json params;  // an object in the order sent
  std::optional<double> valueToSum;
};

class LocalAnalyticsSink : public AnalyticsSink {
 public:
  static LocalAnalyticsSink& Instance();
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
  const std::vector<RecordedEvent>& events() const { return events_; }
  void Clear() { events_.clear(); }

 private:
  LocalAnalyticsSink();
  std::vector<RecordedEvent> events_;
};

class LocalAppEventsSink : public AppEventsSink {
 public:
  static LocalAppEventsSink& Instance();
  void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                   const std::vector<AppEventParameter>& parameters) override;
  const std::vector<RecordedEvent>& events() const { return events_; }
  void Clear() { events_.clear(); }

 private:
  LocalAppEventsSink();
  std::vector<RecordedEvent> events_;
};

// The file both sinks append to: <preferences dir>/analytics.jsonl.
std::string AnalyticsFilePath();

}  // namespace tavlo
