#pragma once
// The share text of the service layer.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace tavlo {

class VuqJson : public ComponentOf<VuqJson> {
 public:
  struct DataParse {
    std::vector<int> adIds;
  };
  std::string subject = "Tavlo";
  std::string body = "PLAY THIS AWESOME. GET IT ON THE PLAYSTORE";
  static std::string GetStringFromText(const std::vector<std::string>& input, const std::string& compare);
};

}  // namespace tavlo
