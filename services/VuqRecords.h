#pragma once
// The plain records of the maker's service layer, with the compact JSON the ads backend takes:
// public fields in declaration order, no white space, a list never made written as [], and the
// text then narrowed to 7-bit ASCII (each character outside it becomes one "?").
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

// One key/value pair of a push message, and the argument of the remote-configuration event.
struct Bonus {
  std::string key;
  std::string value;
  void SetKey(const std::string& k) { key = k; }
  std::string GetKey() const { return key; }
  void SetValue(const std::string& v) { value = v; }
  std::string GetValue() const { return value; }
};

// A house ad as the backend describes one.
struct VuqCrossAds {
  enum class ADS_TYPE { BANNER = 2, INTERESTITIAL = 4, ICON = 16, MOREGAME = 32 };
  ADS_TYPE adsType = ADS_TYPE::ICON;
  std::string title, uri, imageUrl;
  int skipTime = 0, showTime = 0, orientation = 0;
};

// The body of impression and click reports.
struct DataParse {
  std::optional<std::vector<int>> adIds;  // nullopt: never made
  std::string ToJson() const;
};

// The body of the login report. The token is never filled: the backend gets the user id only.
struct FBPost {
  std::string fbId;
  std::string token;
  std::string ToJson() const;
};

// The body of the install report. The two optional ids are never written.
struct VuqAppInfo {
  std::optional<int> adId;
  std::optional<int> publisherAppId;
  std::string utmCampaign, utmSource, phone, imei, model, manufacturer, sdk, appVersion, utmMedium;
  std::string ToJson() const;
};

// A more-games entry as an older catalogue had it; nothing reads one.
struct MoreGame {
  std::string gameName, gameLink, imageLink;
};

// One house-ad tile of the catalogue and of the shown lists (what a GameItem shows).
struct HouseAdTile {
  int id = 0;
  VuqCrossAds::ADS_TYPE adsType = VuqCrossAds::ADS_TYPE::ICON;
  std::string title, uri, imageUrl;
};

// UTF-8 text with every character outside 7-bit ASCII replaced by one "?".
std::string ToAscii(const std::string& text);

}  // namespace tavlo
