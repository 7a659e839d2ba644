/*
 * Turns calendar moments into text joined by "@" and back, and measures the time between a stored
 * moment and Clock::Now(). Reading goes through FromText, which trims, splits, parses and
 * range-checks the text. SecondsSince builds on it, and the three GetDuration methods only scale
 * that result.
 */
#include "core/DateTimeUtils.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"

namespace tavlo {

namespace {
std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  // Runs one step past the end so that the last part is stored too. Empty parts are kept: "5@@7"
  // gives "5", "" and "7".
  for (size_t i = 0; i <= s.size(); ++i)
    if (i == s.size() || s[i] == sep) {
      parts.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  return parts;
}
bool ParseWhole(const std::string& raw, int& out) {
  std::string s = Trim(raw);
  if (s.empty()) return false;
  size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
  // Refuses a lone sign, and more than nine digits: 999999999 still fits an int, so atoi cannot
  // overflow.
  if (i == s.size() || s.size() - i > 9) return false;
  for (size_t k = i; k < s.size(); ++k)
    if (!std::isdigit(static_cast<unsigned char>(s[k]))) return false;
  out = std::atoi(s.c_str());
  return true;
}
bool ValidDate(const DateTime& t) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (t.year < 1 || t.year > 9999 || t.month < 1 || t.month > 12) return false;
  // 2024 and 2000 are leap years, 1900 is not. The month was checked above, so it can index the
  // table.
  bool leap = (t.year % 4 == 0 && t.year % 100 != 0) || t.year % 400 == 0;
  int dim = t.month == 2 && leap ? 29 : days[t.month - 1];
  return t.day >= 1 && t.day <= dim && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 &&
         t.second >= 0 && t.second <= 59;
}
}  // namespace

std::string DateTimeUtils::ToText(const DateTime& t) {
  return Log::Cat(t.year, "@", t.month, "@", t.day, "@", t.hour, "@", t.minute, "@", t.second);
}

std::optional<DateTime> DateTimeUtils::FromText(const std::string& text) {
  std::string s = Trim(text);
  if (s.size() <= 3) return std::nullopt;  // absent keys read as empty text
  std::vector<std::string> parts = Split(s, '@');
  bool anyLong = false;
  for (auto& p : parts) anyLong |= p.size() >= 2;
  // Text whose parts are all shorter than two characters, such as "1@2@3", counts as holding no
  // moment and is not logged.
  if (!anyLong) return std::nullopt;
  int v[6];
  bool ok = parts.size() >= 6;
  // Stops at the first bad part and leaves the rest of v unset, so v is read only while ok holds.
  for (int i = 0; ok && i < 6; ++i) ok = ParseWhole(parts[i], v[i]);
  DateTime t;
  if (ok) {
    t = DateTime{v[0], v[1], v[2], v[3], v[4], v[5]};
    ok = ValidDate(t);
  }
  if (!ok) {
    Log::Error(Log::Cat("timestamp '", text, "' is not year@month@day@hour@minute@second; read as absent"));
    return std::nullopt;
  }
  return t;
}

void DateTimeUtils::PutDateTime(const DateTime& t, const std::string& key) {
  PlayerPrefs::SetString(key, ToText(t));
  PlayerPrefs::Save();
}

std::optional<double> DateTimeUtils::SecondsSince(const std::string& text) {
  auto t = FromText(text);
  if (!t) return std::nullopt;
  // Calendar arithmetic on the local wall clock: no time-zone or daylight-saving conversion.
  return static_cast<double>(Clock::Now().ToSeconds() - t->ToSeconds());
}

float DateTimeUtils::GetDurationDays(const std::string& text) {
  return static_cast<float>(SecondsSince(text).value_or(0) / 86400.0);
}
float DateTimeUtils::GetDurationHours(const std::string& text) {
  return static_cast<float>(SecondsSince(text).value_or(0) / 3600.0);
}
float DateTimeUtils::GetDurationMinute(const std::string& text) {
  // The sign is turned round: for a moment 90 seconds ahead SecondsSince gives -90 and this gives
  // 1.5.
  return static_cast<float>(-SecondsSince(text).value_or(0) / 60.0);
}

std::string DateTimeUtils::GetStringDateTime(float minutes) {
  // Each part is truncated toward zero, never rounded up into the next: 0.999 minutes is 59 seconds.
  // The duration is first taken to whole milliseconds, so a float just below a whole second (0.7
  // minutes reads as 41.99999 s) still counts that second.
  const long long ms = std::llround(static_cast<double>(minutes) * 60000.0);
  const long long total = ms / 1000;
  // 62.5 minutes are 3750 seconds: 1 hour, 2 minutes and 30 seconds, so "1h 2m 30s".
  long long days = total / 86400, hours = total % 86400 / 3600, mins = total % 3600 / 60, secs = total % 60;
  std::string s;
  if (days > 0) s += std::to_string(days) + "d ";
  else if (hours > 0) s += std::to_string(hours) + "h ";
  // Zero minutes are left out but seconds are always written, so 60 minutes read "1h 0s" and a
  // zero duration "0s".
  if (mins != 0) s += std::to_string(mins) + "m ";
  s += std::to_string(secs) + "s";
  return s;
}

}  // namespace tavlo
