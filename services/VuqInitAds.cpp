/*
 * Starts the house-ad layer: copies this component's settings into VuqData and VuqKeyID, fetches
 * the ad catalogue and makes its pictures available as sprites. Bootstrap runs the steps in order:
 * LoadCatalogue fills lstItems, then InitImageFromCache restores stored pictures or downloads
 * them, with CachePicture handling one download. Pictures live in PlayerPrefs as Base64 under
 * their own keys, next to one JSON list of records that is written after the downloads. Results
 * pass between the coroutines through VuqData's static lists, so they must run one after another.
 */
#include "services/VuqInitAds.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Resources.h"
#include "engine/net/WebClient.h"
#include "engine/net/WebImage.h"
#include "services/VuqAdsBackend.h"
#include "services/VuqData.h"
#include "services/VuqKeyID.h"
#include "services/VuqScripts.h"
#include "services/platform/DeviceBridge.h"

namespace tavlo {

namespace {
struct ResetHook {
  ResetHook() {
    Engine::Get().AddSystem(FramePhase::Reset, "vuq init ads reset", [] { VuqInitAds::ResetState(); });
  }
} resetHook;

const char* kB64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

Sprite MakeSprite(PixelImage img, int id) {
  img.name = "house-ad-" + std::to_string(id);
  img.pivotX = img.pivotY = 0.5f;
  auto asset = std::make_shared<SpriteAsset>();
  asset->image = std::move(img);
  return asset;
}

// Reads a whole number that fits an int; 5.0, "5" and 3000000000 are refused. On failure into
// keeps its value, so a caller can preset a default.
bool IntOf(const Json& obj, const char* name, int& into) {
  if (!obj.contains(name) || !obj[name].is_number_integer()) return false;
  long long v = obj[name].get<long long>();
  if (v < INT_MIN || v > INT_MAX) return false;
  into = static_cast<int>(v);
  return true;
}
std::string StrOf(const Json& obj, const char* name) {
  return obj.contains(name) && obj[name].is_string() ? obj[name].get<std::string>() : "";
}
}  // namespace

// Turns each three bytes into four characters and pads the rest: "Man" gives "TWFu", "Ma" gives
// "TWE=" and "M" gives "TQ==".
std::string Base64Encode(const std::string& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    // The uint8_t casts keep bytes above 127 from being sign-extended over their neighbours.
    uint32_t n = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
    out += kB64[(n >> 18) & 63];
    out += kB64[(n >> 12) & 63];
    out += kB64[(n >> 6) & 63];
    out += kB64[n & 63];
  }
  if (i < bytes.size()) {
    uint32_t n = uint8_t(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= uint8_t(bytes[i + 1]) << 8;
    out += kB64[(n >> 18) & 63];
    out += kB64[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? kB64[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// Strict: a length that is not a multiple of four, a foreign character such as a line break, or
// misplaced padding gives nullopt. Empty text is valid and gives an empty string.
std::optional<std::string> Base64Decode(const std::string& text) {
  if (text.size() % 4 != 0) return std::nullopt;
  auto val = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    int v[4];
    int pad = 0;
    for (int k = 0; k < 4; ++k) {
      char c = text[i + k];
      // Padding counts only in the last two places of the last group; elsewhere "=" falls through
      // to val and is refused.
      if (c == '=' && i + 4 == text.size() && k >= 2) {
        v[k] = 0;
        ++pad;
        continue;
      }
      if (pad) return std::nullopt;  // data after padding
      v[k] = val(c);
      if (v[k] < 0) return std::nullopt;
    }
    uint32_t n = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
    out += char((n >> 16) & 255);
    if (pad < 2) out += char((n >> 8) & 255);
    if (pad < 1) out += char(n & 255);
  }
  return out;
}

// Without this, callbacks set before an engine reset would be called by the next run's coroutines.
void VuqInitAds::ResetState() {
  acCheckUpdate = nullptr;
  acFinish = nullptr;
  acFinishLoadIcon = nullptr;
}

void VuqInitAds::Awake() { DontDestroyOnLoad(gameObject()); }

void VuqInitAds::Start() { StartCoroutine(Bootstrap()); }

Coroutine VuqInitAds::Bootstrap() {
  VuqData::isPortrait = isPortrait;
  VuqData::isShowBannerBottom = isShowBannerBottom;
  VuqData::gameID = GameID;
  if (!GamePackage.empty()) VuqData::GamePackage = GamePackage;
  // vuq is instantiated after the settings above are in VuqData, and only when no VuqScripts
  // exists yet.
  if (vuq && !VuqScripts::THIS) Instantiate(vuq.get());
  VuqData::lstItems.clear();
  VuqData::dicSpr.clear();
  VuqData::lstBanner.clear();
  VuqData::lstIcon.clear();
  VuqData::lstInter.clear();
  VuqData::lstMoreGame.clear();
  VuqData::listsMade = true;
  if (DeviceBridge::networkReachable) {
    VuqKeyID::admobBannerID = admobBannerID;
    VuqKeyID::admobInterID = admobInterstitialID;
    VuqKeyID::admobVideoID = admobVideoID;
    VuqKeyID::fbBannerID = facebookBannerID;
    VuqKeyID::fbInterID = facebookInterstitialID;
    VuqKeyID::tesmoID = tesmoID;
    // One less than the number of icons, so five give 4 and none gives -1; the cast comes before
    // the subtraction to avoid unsigned wrap.
    VuqData::totalIcon = static_cast<int>(gIcons.size()) - 1;
  } else {
    Log::Error("Cannot connect to Server, pls try again");
  }
  // Runs with or without a network and before the catalogue is fetched, so a listener cannot count
  // on its items here.
  if (acFinish) acFinish();
  co_await NextFrame();
  // A headless run without an ads backend talks to none.
  if (fetchAtStart && DeviceBridge::networkReachable && (VuqData::vuqURLGiven || !Engine::Get().headless)) {
    if (VuqScripts* s = VuqScripts::THIS.get()) s->CheckInternetConnection();
    // The catalogue comes first because the picture step compares the stored records with
    // lstItems. If it fails, stored pictures are still loaded.
    co_await LoadCatalogue();
    co_await InitImageFromCache();
  }
}

// Sends dp_ without waiting. Only a transport error is logged here; a status outside 2xx still
// raises the backend's failed count.
void VuqInitAds::ActionImpresstion() {
  VuqAdsBackend::Send(VuqAdsBackend::Kind::Impression, "POST", VuqData::vuqPostAction, "/ads/impression", dp_.ToJson(),
                      [](const WebResponse& r) {
                        if (!r.error.empty()) Log::Error("Fail: " + r.error);
                      });
}

// Adds the reply's usable entries to lstItems. False means the reply as a whole was refused; true
// can still mean that every entry was skipped.
bool VuqInitAds::ApplyCatalogue(const std::string& replyText) {
  Json j = Json::parse(replyText, nullptr, false);
  if (j.is_discarded() || !j.is_object() || StrOf(j, "message") != "success" || !j.contains("result") ||
      !j["result"].is_array()) {
    Log::Error("house-ad catalogue: the reply cannot be read");
    return false;
  }
  for (const Json& e : j["result"]) {
    if (!e.is_object()) continue;
    HouseAdTile t;
    int kind = 0;
    if (!IntOf(e, "id", t.id) || !IntOf(e, "adsType", kind)) continue;  // a malformed entry is skipped
    if (kind != 2 && kind != 4 && kind != 16 && kind != 32) continue;
    t.adsType = static_cast<VuqCrossAds::ADS_TYPE>(kind);
    t.title = StrOf(e, "title");
    t.uri = StrOf(e, "uri");
    t.imageUrl = StrOf(e, "imageUrl");
    VuqData::lstItems.push_back(t);
  }
  return true;
}

Coroutine VuqInitAds::LoadCatalogue() {
  // Shared with the completion, which may still write to it if this coroutine has been dropped.
  auto reply = std::make_shared<std::optional<WebResponse>>();
  VuqAdsBackend::Send(VuqAdsBackend::Kind::Config, "GET", VuqData::vuqGetAds, "/ads", "",
                      [reply](const WebResponse& r) { *reply = r; });
  while (!reply->has_value()) co_await NextFrame();
  if (!(*reply)->error.empty()) {
    Log::Error("house-ad catalogue: " + (*reply)->error);
    co_return;
  }
  ApplyCatalogue((*reply)->body);
}

// Downloads, checks and stores one picture. A failed download or check ends quietly and leaves no
// record, and the callers go on with the next tile. The tile is taken by value because the
// coroutine outlives the call.
Coroutine VuqInitAds::CachePicture(HouseAdTile tile) {
  auto reply = std::make_shared<std::optional<WebResponse>>();
  WebRequest req;
  req.url = tile.imageUrl;
  req.maxBytes = WebImage::kMaxBytes;
  WebClient::Get().Send(std::move(req), [reply](const WebResponse& r) { *reply = r; });
  while (!reply->has_value()) co_await NextFrame();
  const WebResponse& r = **reply;
  if (!r.error.empty() || r.status != 200) co_return;
  std::string why;
  auto img = WebImage::Decode(r.body, tile.imageUrl, why);
  if (!img || img->width <= 8 || img->height <= 8) co_return;  // too small pictures are not ads
  VuqData::lstImgCache.push_back(
      VuqData::ImageCache{tile.id, tile.id, tile.title, tile.uri, tile.imageUrl, tile.adsType});
  // The downloaded file is stored, not the decoded pixels, so InitImageFromCache can decode it the
  // same way.
  PlayerPrefs::SetString(VuqData::ImageKey(tile.id), Base64Encode(r.body));
  PlayerPrefs::Save();
  if (!VuqData::dicSpr.count(tile.id)) VuqData::dicSpr[tile.id] = MakeSprite(std::move(*img), tile.id);
}

Coroutine VuqInitAds::InitImageFromCache() {
  if (VuqData::HasImageCache()) {
    Json arr = Json::parse(VuqData::GetImageCache(), nullptr, false);
    if (arr.is_discarded() || !arr.is_array()) {
      Log::Error(std::string(VuqData::keyImageCacheData) + ": the stored record list is not a JSON array; ignored");
      arr = Json::array();
    }
    std::vector<HouseAdTile> local;
    for (size_t i = 0; i < arr.size(); ++i) {
      const Json& rec = arr[i];
      VuqData::ImageCache c;
      int kind = 0;
      if (!rec.is_object() || !IntOf(rec, "id_value", c.id_value)) {
        Log::Error(std::string(VuqData::keyImageCacheData) + ": record " + std::to_string(i) + " is damaged; skipped");
        continue;
      }
      // If this fails, kind stays 0 and the record counts as MOREGAME, as does any kind but 16.
      IntOf(rec, "adsType", kind);
      c.id_key = c.id_value;
      c.imageUrl = StrOf(rec, "imageUrl");
      c.title = StrOf(rec, "title");
      c.uri = StrOf(rec, "uri");
      c.adsType = kind == 16 ? VuqCrossAds::ADS_TYPE::ICON : VuqCrossAds::ADS_TYPE::MOREGAME;
      HouseAdTile t{c.id_value, c.adsType, c.title, c.uri, c.imageUrl};
      (t.adsType == VuqCrossAds::ADS_TYPE::ICON ? VuqData::lstIcon : VuqData::lstMoreGame).push_back(t);
      VuqData::lstImgCache.push_back(c);
      local.push_back(t);
      auto bytes = Base64Decode(PlayerPrefs::GetString(VuqData::ImageKey(c.id_value)));
      std::string why;
      auto img = bytes ? WebImage::Decode(*bytes, VuqData::ImageKey(c.id_value), why) : std::nullopt;
      if (!img) {
        Log::Error(VuqData::ImageKey(c.id_value) + ": the stored picture cannot be read; skipped");
        continue;
      }
      if (!VuqData::dicSpr.count(c.id_value)) VuqData::dicSpr[c.id_value] = MakeSprite(std::move(*img), c.id_value);
    }
    if (VuqData::lstImgCache.size() >= VuqData::lstItems.size()) co_return;
    auto byId = [](const HouseAdTile& a, const HouseAdTile& b) { return a.id < b.id; };
    std::sort(VuqData::lstItems.begin(), VuqData::lstItems.end(), byId);
    // A copy, so lstItems stays whole: with ids 1, 2, 3 listed and 1, 3 stored, only 2 is
    // downloaded.
    std::vector<HouseAdTile> missing = VuqData::lstItems;
    std::sort(local.begin(), local.end(), byId);
    std::erase_if(missing, [&](const HouseAdTile& t) {
      return std::any_of(local.begin(), local.end(), [&](const HouseAdTile& l) { return l.id == t.id; });
    });
    co_await InitFirstCache(std::move(missing));
    co_return;
  }
  Log::Info("not yet hasKey: " + std::to_string(VuqData::lstItems.size()));
  // Copied because CachePicture suspends, and a change to lstItems meanwhile could break the
  // loop's iterators.
  const std::vector<HouseAdTile> items = VuqData::lstItems;
  for (const HouseAdTile& t : items) co_await CachePicture(t);
  VuqData::SetImageCacheData(VuqData::ImageCacheToJson(VuqData::lstImgCache));
  if (acFinishLoadIcon) acFinishLoadIcon();
  Log::Info("not yet hasKey: " + std::to_string(VuqData::lstImgCache.size()) + " vs " +
            std::to_string(VuqData::lstItems.size()));
}

Coroutine VuqInitAds::InitFirstCache(std::vector<HouseAdTile> tiles) {
  for (const HouseAdTile& t : tiles) co_await CachePicture(t);
  // lstImgCache holds the restored records as well as the new ones, so overwriting the stored list
  // loses neither.
  VuqData::SetImageCacheData(VuqData::ImageCacheToJson(VuqData::lstImgCache));
}

}  // namespace tavlo
