/*
 * Adds the ad routes to a server the caller owns and answers them from one fixed table. The
 * catalogue builds its picture links from the ids in that table, and the picture route looks the
 * same ids up and draws the PNG on request, so a new row needs no other change. Reports are
 * checked and then counted in atomics shared with the caller. The handlers hold references to the
 * base address and the counters, so both must live as long as the server answers requests.
 */
#include "backend/AdsRoutes.h"

#include <httplib.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "backend/PngWriter.h"

namespace tavlo::backend {

namespace {
using Json = nlohmann::ordered_json;

struct HouseAd {
  int id;
  int kind;  // 16 icon, 32 more games
  const char* title;
  const char* slug;
  // Packed red first and alpha last: 0x3f8fd8ff becomes the bytes 3f, 8f, d8, ff in Picture.
  uint32_t color;
};
// Ids inside the level range on purpose: the game must keep their pictures apart from the stars.
const HouseAd kAds[] = {
    {11, 32, "Sky Runner", "sky-runner", 0x3f8fd8ff},
    {12, 32, "Deep Diver", "deep-diver", 0x2a9d8fff},
    {13, 32, "Lava Leap", "lava-leap", 0xd8573fff},
    {14, 16, "Block Party", "block-party", 0x9b5de5ff},
};

void Reply(httplib::Response& res, int status, const Json& body) {
  res.status = status;
  res.set_content(body.dump(), "application/json");
}

// A house ad's picture: its colour with a light frame and a star, 96 x 96.
std::string Picture(const HouseAd& ad) {
  const int n = 96;
  std::vector<uint8_t> px(n * n * 4);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      uint8_t* p = &px[(y * n + x) * 4];
      const bool frame = x < 5 || y < 5 || x >= n - 5 || y >= n - 5;
      const int dx = std::abs(x - 48), dy = std::abs(y - 48);
      // A diamond joined with two bars 7 pixels wide. The point dx 3, dy 30 is outside the diamond
      // (33 is not below 22) but inside the upright bar.
      const bool star = dx + dy < 22 || (dx < 4 && dy < 34) || (dy < 4 && dx < 34);
      uint32_t c = frame ? 0xf5f0e1ff : star ? 0xffe066ff : ad.color;
      p[0] = c >> 24, p[1] = (c >> 16) & 255, p[2] = (c >> 8) & 255, p[3] = c & 255;
    }
  return EncodePng(n, n, px);
}

// {"adIds":[ints]}, at most 100 of them.
bool IdsBody(const httplib::Request& req) {
  Json b = Json::parse(req.body, nullptr, false);
  // The order matters: operator[] throws on a value that is neither object nor null, and on a
  // missing key it would insert a null. An empty list passes.
  if (b.is_discarded() || !b.is_object() || !b.contains("adIds") || !b["adIds"].is_array() || b["adIds"].size() > 100)
    return false;
  for (const Json& v : b["adIds"])
    if (!v.is_number_integer()) return false;
  return true;
}
}  // namespace

void AddAdsRoutes(httplib::Server& s, const std::string& baseUrl, AdsCounts& counts) {
  using Req = httplib::Request;
  using Res = httplib::Response;
  // The game id is matched but not read by the handlers, so every folder gets the same answers and
  // shares the counters.
  const std::string folder = R"(/api/v2/apps/([A-Za-z0-9_-]{1,32}))";

  s.Get(folder + "/configs", [](const Req&, Res& res) {
    Reply(res, 200,
          Json{{"message", "success"},
               {"result",
                {{"adNetworkOrder", {1, 3}},
                 {"admobIds",
                  {{"banners", {"local-banner"}},
                   {"interstitials", {"local-interstitial"}},
                   {"rewardedVideos", {"local-rewarded"}}}},
                 {"fbAdIds", {{"banners", Json::array()}}},
                 {"houseBannerPercent", 0},
                 {"houseInterstitialPercent", 0},
                 {"latestVersion", 1},
                 {"latestVersionName", "1.0.0"}}}});
  });

  s.Get(folder + "/ads", [&baseUrl](const Req&, Res& res) {
    Json list = Json::array();
    for (const HouseAd& ad : kAds)
      list.push_back(Json{{"id", ad.id},
                          {"adsType", ad.kind},
                          {"title", ad.title},
                          {"uri", std::string("https://tavlo.example/games/") + ad.slug},
                          {"imageUrl", baseUrl + "/house/" + std::to_string(ad.id) + ".png"}});
    Reply(res, 200, Json{{"message", "success"}, {"result", list}});
  });

  s.Get(R"(/house/(\d{1,3})\.png)", [](const Req& req, Res& res) {
    // Three digits at most, so stoi cannot overflow.
    const int id = std::stoi(req.matches[1]);
    for (const HouseAd& ad : kAds)
      if (ad.id == id) {
        res.set_content(Picture(ad), "image/png");
        return;
      }
    Reply(res, 404, Json{{"message", "no such house ad"}});
  });

  auto report = [](std::atomic<int>& count) {
    // count refers to the caller's atomic, so the handler may outlast this call. A report adds one
    // however many ids it lists.
    return [&count](const Req& req, Res& res) {
      if (!IdsBody(req)) return Reply(res, 400, Json{{"message", "the body must be {\"adIds\":[ids]}"}});
      ++count;
      Reply(res, 200, Json{{"message", "success"}});
    };
  };
  s.Post(folder + "/ads/impression", report(counts.impressions));
  s.Post(folder + "/ads/click", report(counts.clicks));
  s.Post(folder + "/installs", [&counts](const Req& req, Res& res) {
    Json b = Json::parse(req.body, nullptr, false);
    if (b.is_discarded() || !b.is_object()) return Reply(res, 400, Json{{"message", "the body must be a JSON object"}});
    ++counts.installs;
    Reply(res, 200, Json{{"message", "success"}});
  });
}

}  // namespace tavlo::backend
