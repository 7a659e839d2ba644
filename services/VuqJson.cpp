#include "services/VuqJson.h"

#include "services/VuqData.h"

namespace tavlo {

std::string VuqJson::GetStringFromText(const std::vector<std::string>& input, const std::string& compare) {
  return VuqData::GetStringFromText(input, compare);
}

}  // namespace tavlo
