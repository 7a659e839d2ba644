/*
 * Turns analytics events into JSON lines in a file and keeps a copy of each in memory. The two
 * sinks share the helpers and the file, where the "sink" field tells their lines apart. An engine
 * reset clears the memory lists but leaves the file as it is.
 */
#include "services/platform/LocalAnalytics.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"

namespace tavlo {

namespace {

void AppendLine(const Json& line) {
  std::string path = AnalyticsFilePath();
  static std::string failedPath;  // one log line per unwritable place, not one per event
  std::error_code ec;
  // The error code is not examined: if the directory is missing, opening the file fails and is
  // reported below.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::ofstream out(path, std::ios::app);
  if (out) out << line.dump() << '\n';
  // Tested again because this catches both a failed open and a failed write.
  if (!out) {
    if (failedPath != path) Log::Error("Analytics: cannot append to " + path + "; events kept in memory only");
    failedPath = path;
  }
}

// A template because the sinks have different parameter types; each needs a name and a variant
// value. Visiting the variant stores the value under its own type.
template <class P>
Json ParamsToJson(const std::vector<P>& parameters) {
  Json params = Json::object();
  for (const auto& p : parameters) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
  return params;
}

}  // namespace

std::string AnalyticsFilePath() {
  return (std::filesystem::path(PlayerPrefs::Directory()) / "analytics.jsonl").string();
}

LocalAnalyticsSink& LocalAnalyticsSink::Instance() {
  static LocalAnalyticsSink* sink = new LocalAnalyticsSink();
  return *sink;
}

LocalAnalyticsSink::LocalAnalyticsSink() {
  Engine::Get().AddSystem(FramePhase::Reset, "local analytics sink", [] { Instance().Clear(); });
}

void LocalAnalyticsSink::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  RecordedEvent e{name, ParamsToJson(parameters), std::nullopt};
  Json line = Json::object();
  line["sink"] = "analytics";
  line["event"] = name;
  line["params"] = e.params;
  AppendLine(line);
  // Moved last, since the line is built from e.params. An unwritable file does not stop this
  // record.
  events_.push_back(std::move(e));
}

LocalAppEventsSink& LocalAppEventsSink::Instance() {
  static LocalAppEventsSink* sink = new LocalAppEventsSink();
  return *sink;
}

LocalAppEventsSink::LocalAppEventsSink() {
  Engine::Get().AddSystem(FramePhase::Reset, "local app events sink", [] { Instance().Clear(); });
}

void LocalAppEventsSink::LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                                     const std::vector<AppEventParameter>& parameters) {
  RecordedEvent e{name, ParamsToJson(parameters), valueToSum};
  Json line = Json::object();
  line["sink"] = "app_events";
  line["event"] = name;
  // Null keeps "no value" distinct from a value of 0.
  line["valueToSum"] = valueToSum ? Json(*valueToSum) : Json(nullptr);
  line["params"] = e.params;
  AppendLine(line);
  events_.push_back(std::move(e));
}

}  // namespace tavlo
