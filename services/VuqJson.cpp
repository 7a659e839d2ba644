#include "services/VuqJson.h"

#include "services/VuqData.h"

namespace tavlo {

void VuqJson::Start() {
  DataParse dp{{1, 2, 3}};
  (void)dp;
}

std::string VuqJson::GetStringFromText(const std::vector<std::string>& input, const std::string& compare) {
  return VuqData::GetStringFromText(input, compare);
}

}  // namespace tavlo
