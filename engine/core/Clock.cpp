/*
 * Converts between calendar dates and seconds since 1970 by counting days, and supplies the
 * current local time. Both conversions treat the year as starting in March, so the leap day falls
 * at its end and needs no special case. Clock::Now reads the system clock, unless SetOverride has
 * stored a start time and the running time at that moment; then it moves on from that start with
 * the game.
 */
#include "engine/core/Clock.h"

#include <cstdio>
#include <ctime>

#include "engine/core/Time.h"

namespace tavlo {

namespace {
long long DaysFromCivil(int y, int m, int d) {
  // January and February count as months 10 and 11 of the year before. 1970-01-01 becomes year
  // 1969, day 306, and its day total of 719468 cancels to 0.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}
int DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : days[m - 1];
}
}  // namespace

long long DateTime::ToSeconds() const {
  return DaysFromCivil(year, month, day) * 86400LL + hour * 3600LL + minute * 60LL + second;
}

DateTime DateTime::FromSeconds(long long s) {
  // Rounds down before 1970 too: -1 gives day -1 and rem 86399, which is 1969-12-31 23:59:59.
  long long days = s >= 0 ? s / 86400 : (s - 86399) / 86400;
  long long rem = s - days * 86400;
  long long z = days + 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long y = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  DateTime t;
  t.year = static_cast<int>(y + (m <= 2));
  t.month = static_cast<int>(m);
  t.day = static_cast<int>(d);
  t.hour = static_cast<int>(rem / 3600);
  t.minute = static_cast<int>(rem % 3600 / 60);
  t.second = static_cast<int>(rem % 60);
  return t;
}

std::optional<DateTime> DateTime::Parse(const std::string& iso) {
  DateTime t;
  char sep = 0;
  int n = 0;
  // %n is not counted among the 7 fields; comparing it with the size refuses trailing text.
  if (std::sscanf(iso.c_str(), "%d-%d-%d%c%d:%d:%d%n", &t.year, &t.month, &t.day, &sep, &t.hour, &t.minute,
                  &t.second, &n) != 7 ||
      static_cast<size_t>(n) != iso.size() || (sep != 'T' && sep != ' '))
    return std::nullopt;
  // The month must be checked before DaysInMonth uses it as an array index.
  if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) ||
      t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59)
    return std::nullopt;
  return t;
}

std::string DateTime::ToIso() const {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
  return buf;
}

int DateTime::DayOfYear() const {
  return static_cast<int>(DaysFromCivil(year, month, day) - DaysFromCivil(year, 1, 1)) + 1;
}

DateTime Clock::Now() {
  if (override_) {
    // Elapsed time is cut to whole seconds: 90.7 s adds 90.
    return DateTime::FromSeconds(override_->ToSeconds() +
                                 static_cast<long long>(Time::realtimeSinceStartup - overrideBase_));
  }
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

void Clock::SetOverride(std::optional<DateTime> start) {
  override_ = start;
  overrideBase_ = Time::realtimeSinceStartup;
}

}  // namespace tavlo
