/*
 * Converts a setting's text on each call. An absent key quietly gives the caller's fallback; text
 * that can't be read as a number or flag is also logged.
 */
#include "core/MapSettings.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"

namespace tavlo {

float MapSettings::Float(const std::string& key, float fallback) const {
  auto it = values.find(key);
  if (it == values.end()) return fallback;
  const char* s = it->second.c_str();
  char* end = nullptr;
  // strtof stops at the first character it can't use: "1.5 " passes once the spaces are skipped,
  // while "1.5px", an empty text, "nan" and overflowing values are refused.
  float v = std::strtof(s, &end);
  while (end && *end == ' ') ++end;
  if (end == s || !end || *end != '\0' || !std::isfinite(v)) {
    Log::Error(Log::Cat(where, ": setting ", key, " = '", it->second, "' is not a number; ", fallback, " is used"));
    return fallback;
  }
  return v;
}

bool MapSettings::Bool(const std::string& key, bool fallback) const {
  auto it = values.find(key);
  if (it == values.end()) return fallback;
  // The match is exact, so "True" is logged and gives the fallback.
  if (it->second == "true" || it->second == "1") return true;
  if (it->second == "false" || it->second == "0") return false;
  Log::Error(Log::Cat(where, ": setting ", key, " = '", it->second, "' is not true or false"));
  return fallback;
}

std::string MapSettings::Text(const std::string& key, const std::string& fallback) const {
  auto it = values.find(key);
  return it == values.end() ? fallback : it->second;
}

}  // namespace tavlo
