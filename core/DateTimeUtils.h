#pragma once
// Moments stored as text: year, month, day, hour, minute and second of the local clock as decimal
// numbers without leading zeros, joined by "@" ("2026@3@5@7@4@9").
#include <optional>
#include <string>

#include "engine/core/Clock.h"

namespace tavlo {

class DateTimeUtils {
 public:
  static std::string ToText(const DateTime& t);
  // The moment in a stored text. nullopt for texts that hold no moment (empty, too short) and for
  // malformed ones, which are also logged: a damaged preference must never break a screen.
  static std::optional<DateTime> FromText(const std::string& text);

  // Stores the text of `t` under `key`.
  static void PutDateTime(const DateTime& t, const std::string& key);
  // From the moment in the text to now: positive for a past moment; 0 when the text holds none.
  static float GetDurationDays(const std::string& text);
  static float GetDurationHours(const std::string& text);
  // From now to the moment: negative for a past moment.
  static float GetDurationMinute(const std::string& text);
  // A duration in minutes as a short text: "1h 30m 30s", "1d 0s".
  static std::string GetStringDateTime(float minutes);

  // Seconds from the moment in the text to now, or nullopt when it holds none.
  static std::optional<double> SecondsSince(const std::string& text);
};

}  // namespace tavlo
