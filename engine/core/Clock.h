#pragma once
// Local calendar time through an injectable clock.
#include <optional>
#include <string>

namespace tavlo {

struct DateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  bool operator==(const DateTime&) const = default;
  // Seconds since 1970-01-01 00:00:00 of this calendar time read as UTC (for differences only).
  long long ToSeconds() const;
  static DateTime FromSeconds(long long s);
  // "2026-12-20T10:00:00"; nullopt when malformed or out of range.
  static std::optional<DateTime> Parse(const std::string& iso);
  std::string ToIso() const;
  int DayOfYear() const;
};

class Clock {
 public:
  // The local time now. With an override set, the override plus the game's unscaled running time,
  // so a run is a pure function of its inputs.
  static DateTime Now();
  static void SetOverride(std::optional<DateTime> start);
  static bool HasOverride() { return override_.has_value(); }
 private:
  static inline std::optional<DateTime> override_;
  static inline double overrideBase_ = 0;
};

}  // namespace tavlo
