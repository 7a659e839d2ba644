#pragma once
// The two places every analytics event goes: the analytics service (named events with an ordered
// list of whole-number or text parameters) and the social network's app events (a name, an optional
// value to sum and a map of parameters that may also hold true/false). A phone build implements
// these over the real SDKs; the desktop build records them locally (LocalAnalytics).
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tavlo {

struct AnalyticsParameter {
  std::string name;
  std::variant<int64_t, std::string> value;
  AnalyticsParameter(std::string n, int64_t v) : name(std::move(n)), value(v) {}
  AnalyticsParameter(std::string n, int v) : name(std::move(n)), value(static_cast<int64_t>(v)) {}
  AnalyticsParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
  AnalyticsParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
};

struct AppEventParameter {
  std::string name;
  std::variant<int64_t, std::string, bool> value;
  AppEventParameter(std::string n, int64_t v) : name(std::move(n)), value(v) {}
  AppEventParameter(std::string n, int v) : name(std::move(n)), value(static_cast<int64_t>(v)) {}
  AppEventParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
  AppEventParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
  AppEventParameter(std::string n, bool v) : name(std::move(n)), value(v) {}
};

class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
};

class AppEventsSink {
 public:
  virtual ~AppEventsSink() = default;
  virtual void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                           const std::vector<AppEventParameter>& parameters) = 0;
};

}  // namespace tavlo
