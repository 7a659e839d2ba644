// The runner's side of the maker's service layer: the bootstrap object made at launch, the ads
// backend option and the "services" report section.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Resources.h"
#include "engine/core/Runner.h"
#include "services/FBLogin.h"
#include "services/GameItem.h"
#include "services/VuqAdsBackend.h"
#include "services/VuqData.h"
#include "services/VuqInitAds.h"
#include "services/VuqScripts.h"
#include "services/platform/Platform.h"

namespace tavlo {
namespace {

struct StartVuq {
  StartVuq() {
    Runner::AddStartHook("vuq services", [] {
      if (GameObject::FindObjectOfType<VuqInitAds>(true)) return;
      auto* init = GameObject::Create("VuqInitAds")->AddComponent<VuqInitAds>();
      init->vuq = Resources::Load(VuqInitAds::kServiceTemplate);
    });
  }
} startVuq;

RunnerOptionRegistrar adsBackendOption(
    {"--ads-backend", "URL",
     "the ads backend's base address (remote configuration, house-ad catalogue and reports; https, or plain http "
     "to this machine, e.g. http://127.0.0.1:8931 for tavlo-backend); headless runs use none without it",
     [](const std::string& v) { return VuqData::SetBackend(v); }});

Json Counter(VuqAdsBackend::Kind kind) {
  const auto& c = VuqAdsBackend::counter(kind);
  return Json{{"sent", c.sent}, {"failed", c.failed}};
}

RunnerReportRegistrar servicesReport("services", [] {
  int shown = 0;
  for (auto& obj : Engine::Get().objects())
    if (obj && obj->activeInHierarchy())
      if (GameItem* item = obj->GetComponent<GameItem>(); item && VuqData::dicSpr.count(item->id)) ++shown;
  VuqScripts* vuq = VuqScripts::THIS.get();
  Json j = Json::object();
  j["configLoaded"] = VuqScripts::configLoaded;
  j["houseAds"] = shown;
  j["moreGames"] = static_cast<int>(VuqData::lstMoreGame.size());
  j["moreGamesOpen"] = vuq && vuq->gCanvasMoreGame && vuq->gCanvasMoreGame->activeInHierarchy();
  j["pushMessages"] = Json{{"accepted", VuqScripts::pushAccepted}, {"refused", VuqScripts::pushRefused}};
  j["reports"] = Json{{"impression", Counter(VuqAdsBackend::Kind::Impression)},
                      {"click", Counter(VuqAdsBackend::Kind::Click)},
                      {"install", Counter(VuqAdsBackend::Kind::Install)}};
  j["facebook"] =
      Json{{"loggedIn", Platform::Facebook().IsLoggedIn()}, {"shares", FBLogin::shares}, {"invites", FBLogin::invites}};
  return j;
});

}  // namespace
}  // namespace tavlo
