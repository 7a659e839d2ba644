#pragma once
// Member order matters on the wire and in reports, so the ordered flavour is the one we use.
#include <nlohmann/json.hpp>

namespace tavlo {
using Json = nlohmann::ordered_json;
}  // namespace tavlo
