#include "services/VuqRecords.h"

#include "engine/core/Json.h"

namespace tavlo {

std::string ToAscii(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    // One question mark per character: skip the continuation bytes of its sequence.
    size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    size_t j = i + 1;
    while (j < text.size() && j < i + len && (static_cast<unsigned char>(text[j]) & 0xC0) == 0x80) ++j;
    out += '?';
    i = j;
  }
  return out;
}

namespace {
std::string Compact(const Json& j) { return ToAscii(j.dump(-1, ' ', false, Json::error_handler_t::replace)); }
}  // namespace

std::string DataParse::ToJson() const {
  Json j = Json::object();
  j["adIds"] = adIds ? Json(*adIds) : Json::array();
  return Compact(j);
}

std::string FBPost::ToJson() const { return Compact(Json{{"fbId", fbId}, {"token", token}}); }

std::string VuqAppInfo::ToJson() const {
  Json j = Json::object();
  j["utmCampaign"] = utmCampaign;
  j["utmSource"] = utmSource;
  j["phone"] = phone;
  j["imei"] = imei;
  j["model"] = model;
  j["manufacturer"] = manufacturer;
  j["sdk"] = sdk;
  j["appVersion"] = appVersion;
  j["utmMedium"] = utmMedium;
  return Compact(j);
}

}  // namespace tavlo
