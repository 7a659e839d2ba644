#pragma once
// Calendar tests and duration texts.
#include <string>

#include "engine/core/Clock.h"

namespace tavlo {

class TimeUtils {
 public:
  // The holiday gift runs from 15 to 30 December inclusive (local date).
  static bool isNoelEvent();
  static bool isNoelEvent(const DateTime& date);
  static std::string GetStringDateTime(float minutes);
};

}  // namespace tavlo
