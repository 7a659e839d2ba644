#pragma once
// Member order matters on the wire and in reports, so the ordered flavour is the one we use.
#include <nlohmann/json.hpp>
#include <string>

namespace tavlo {
using Json = nlohmann::ordered_json;

// The text a value reads as: a string's own text, a number's or a truth value's JSON text; empty
// for objects, arrays and null.
inline std::string JsonText(const Json& j) {
  if (j.is_string()) return j.get<std::string>();
  if (j.is_number() || j.is_boolean()) return j.dump();
  return "";
}

// A whole number within [lo, hi] into `out`: no fractions, and nothing too large for a signed
// 64-bit number slips through as unsigned.
inline bool JsonWholeIn(const Json& v, long long lo, long long hi, long long& out) {
  if (v.is_number_unsigned()) {
    auto u = v.get<unsigned long long>();
    if (u > static_cast<unsigned long long>(hi)) return false;
    out = static_cast<long long>(u);
  } else if (v.is_number_integer()) {
    out = v.get<long long>();
  } else {
    return false;
  }
  return out >= lo && out <= hi;
}
}  // namespace tavlo
