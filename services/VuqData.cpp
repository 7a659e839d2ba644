/*
 * Holds the service layer's shared settings and keeps its messages and picture records in
 * PlayerPrefs. SetBackend and ResetState change the base address and then call SetPaths, since the
 * four request folders are strings derived from it, not computed on use. The message flag and the
 * message text sit under separate keys, so a caller sets each itself. GetURLFromRAW and
 * GetStringFromText are plain text helpers with no shared state.
 */
#include "services/VuqData.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/net/Url.h"
#include "services/VuqKeyID.h"
#include "services/VuqSysSDK.h"
#include "services/platform/DeviceBridge.h"

namespace tavlo {

namespace {
void SetPaths() {
  const std::string folder = VuqData::vuqURL + "/api/v2/apps/";
  VuqData::vuqGetAdsConfig = VuqData::vuqGetAds = VuqData::vuqPostAction = VuqData::vuqPostAppIntall = folder;
}
// Fills the paths during static initialisation, so they are usable even when SetBackend is not
// called.
struct Paths {
  Paths() {
    SetPaths();
    Engine::Get().AddSystem(FramePhase::Reset, "vuq data reset", [] { VuqData::ResetState(); });
  }
} paths;
}  // namespace

// Nothing is stored until every check has passed, so a refused address leaves the previous one in
// use.
std::string VuqData::SetBackend(const std::string& url) {
  std::string u = url;
  while (!u.empty() && u.back() == '/') u.pop_back();
  auto parts = Url::Parse(u);
  if (!parts) return "the ads backend address must be an http or https address, not '" + url + "'";
  // The API path is appended to this address, so after a "?" or "#" it would land in the query or
  // fragment.
  if (parts->rest.find_first_of("?#") != std::string::npos)
    return "the ads backend address takes no query: '" + url + "'";
  if (!Url::IsSecureTransport(u))
    return "plain http is accepted only for this machine (127.0.0.1, localhost, ::1); use https for '" + url + "'";
  vuqURL = u;
  vuqURLGiven = true;
  SetPaths();
  return "";
}

std::string VuqData::deviceID() { return VuqSysSDK::Instance().DeviceId(); }

bool VuqData::HaveMessage() { return PlayerPrefs::GetInt(messagekey) == 1; }
std::string VuqData::GetMessageData() { return PlayerPrefs::GetString(keyData); }
void VuqData::AddMessage() {
  PlayerPrefs::SetInt(messagekey, 1);
  PlayerPrefs::Save();
}
// HaveMessage accepts only 1, so 18 reads as no message. The Save inside DeletaData also stores
// this flag, so SetInt must come first.
void VuqData::ReadMessage() {
  PlayerPrefs::SetInt(messagekey, 18);
  DeletaData();
}
void VuqData::DeletaData() {
  PlayerPrefs::SetString(keyData, "");
  PlayerPrefs::Save();
}
void VuqData::SetDataValue(const std::string& data) {
  PlayerPrefs::SetString(keyData, data);
  PlayerPrefs::Save();
}

// Decodes percent escapes: the distinct ones are collected first, then each is replaced
// throughout. "a%20b%20c%2F" collects "%20" and "%2F" and gives "a b c/".
std::string VuqData::GetURLFromRAW(const std::string& url) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::vector<std::string> seqs;
  for (size_t i = 0; i + 2 < url.size(); ++i)
    if (url[i] == '%') {
      std::string s = url.substr(i, 3);
      if (std::find(seqs.begin(), seqs.end(), s) == seqs.end()) seqs.push_back(s);
    }
  std::string out = url;
  for (const std::string& s : seqs) {
    int hi = hex(s[1]), lo = hex(s[2]);
    if (hi < 0 || lo < 0) continue;  // not an escape: left as it is
    const std::string ch(1, static_cast<char>(hi * 16 + lo));
    // Searching on from at + 1 steps over the character just written: "%2525" becomes "%25", not
    // "%".
    for (size_t at = out.find(s); at != std::string::npos; at = out.find(s, at + 1)) out.replace(at, 3, ch);
  }
  return out;
}

int VuqData::GetVersionCode() { return DeviceBridge::isAndroid ? DeviceBridge::versionCode : 0; }
std::string VuqData::GetVersionName() { return DeviceBridge::isAndroid ? DeviceBridge::versionName : ""; }

// The last matching line wins, and the result is what lies between its first and second "=":
// "a=12=b" gives "12", and so does "a=12". No match and no "=" both give an empty string.
std::string VuqData::GetStringFromText(const std::vector<std::string>& input, const std::string& compare) {
  std::string found;
  bool any = false;
  for (const std::string& line : input)
    if (line.find(compare) != std::string::npos) {
      found = line;
      any = true;
    }
  if (!any) return "";
  size_t eq = found.find('=');
  if (eq == std::string::npos) return "";
  size_t next = found.find('=', eq + 1);
  return found.substr(eq + 1, next == std::string::npos ? std::string::npos : next - eq - 1);
}

bool VuqData::HasImageCache() { return PlayerPrefs::HasKey(keyImageCacheData); }
void VuqData::SetImageCacheData(const std::string& data) {
  PlayerPrefs::SetString(keyImageCacheData, data);
  PlayerPrefs::Save();
}
std::string VuqData::GetImageCache() { return PlayerPrefs::GetString(keyImageCacheData, ""); }

std::string VuqData::ImageCacheToJson(const std::vector<ImageCache>& records) {
  Json arr = Json::array();
  for (const auto& r : records)
    arr.push_back(Json{{"id_key", r.id_key},
                       {"id_value", r.id_value},
                       {"title", r.title},
                       {"uri", r.uri},
                       {"imageUrl", r.imageUrl},
                       {"adsType", static_cast<int>(r.adsType)}});
  // Invalid UTF-8 in a string is replaced; the strict default handler would throw.
  return arr.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void VuqData::ResetState() {
  // (Built char by char: GCC 12 warns falsely about a one-character literal assigned here.)
  gameID.assign(1, '0');
  vuqURL = TAVLO_ADS_BACKEND_URL;
  vuqURLGiven = false;
  SetPaths();
  lstBanner.clear();
  lstInter.clear();
  lstIcon.clear();
  lstMoreGame.clear();
  listsMade = false;
  lstAdNetworkOrder.clear();
  lstVideo.clear();
  lstBannerAds.clear();
  lstMoreGameID.clear();
  totalIcon = 0;
  isPortrait = false;
  isShowBannerBottom = true;
  appConfig.clear();
  houseBannerPercent = houseInterstitialPercent = 0;
  GamePackage = TAVLO_GAME_PACKAGE;
  lstItems.clear();
  dicSpr.clear();
  lstImgCache.clear();
  VuqKeyID::ResetState();
}

}  // namespace tavlo
