/*
 * Tests a date, by default the clock's, for the gift period; the year is ignored, so it recurs
 * each December.
 */
#include "core/TimeUtils.h"

#include "core/DateTimeUtils.h"

namespace tavlo {

bool TimeUtils::isNoelEvent() { return isNoelEvent(Clock::Now()); }
bool TimeUtils::isNoelEvent(const DateTime& date) { return date.month == 12 && date.day >= 15 && date.day <= 30; }
std::string TimeUtils::GetStringDateTime(float minutes) { return DateTimeUtils::GetStringDateTime(minutes); }

}  // namespace tavlo
