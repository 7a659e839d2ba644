/*
 * Creates the advertising and analytics objects when a run starts, and ties the local ads network
 * and analytics sink to the runner. Static objects register the start hook, the --ads option and
 * both reports during static initialisation, so linking this code in is what enables them. The
 * option sets the outcome on the shared ads network, and the ads report later reads that same
 * instance.
 */
#include "services/ServiceObjects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Runner.h"
#include "services/AdmobAds.h"
#include "services/LogEventFireBase.h"
#include "services/platform/LocalAdsNetwork.h"
#include "services/platform/LocalAnalytics.h"

namespace tavlo {

void CreateServiceObjects() {
  if (!AdmobAds::instance_) GameObject::Create("AdmobAds")->AddComponent<AdmobAds>();
  if (!GameObject::FindObjectOfType<LogEventFireBase>(true))
    GameObject::Create("LogEventFireBase")->AddComponent<LogEventFireBase>();
}

namespace {

// A run starts with the service objects whatever its first screen, as the app has them from its
// first screen on.
struct StartServices {
  StartServices() {
    Runner::AddStartHook("services", [] { CreateServiceObjects(); });
  }
} startServices;

RunnerOptionRegistrar adsOption({"--ads", "loaded|nofill|early-close",
                                 "what the local ads network does: adverts load and are watched to the end (default), "
                                 "no advert ever loads, or rewarded videos are closed before their end",
                                 [](const std::string& v) {
                                   auto outcome = LocalAdsNetwork::OutcomeFromName(v);
                                   // A non-empty return is the refusal text; an empty one means
                                   // the value was taken. An unknown name leaves the current
                                   // outcome as it was.
                                   if (!outcome) return "--ads takes loaded, nofill or early-close, not '" + v + "'";
                                   LocalAdsNetwork::Instance().SetOutcome(*outcome);
                                   return std::string();
                                 }});

RunnerReportRegistrar adsReport("ads", [] {
  LocalAdsNetwork& net = LocalAdsNetwork::Instance();
  using Kind = LocalAdsNetwork::Kind;
  Json j = Json::object();
  j["outcome"] = LocalAdsNetwork::OutcomeName(net.outcome());
  j["bannerShown"] = net.bannerVisible();
  j["interstitialsShown"] = net.ShowCount(Kind::Interstitial);
  j["rewardedShown"] = net.ShowCount(Kind::Rewarded);
  j["rewardedEarned"] = net.rewardsEarned();
  return j;
});

RunnerReportRegistrar analyticsReport("analytics", [] {
  const auto& events = LocalAnalyticsSink::Instance().events();
  Json list = Json::array();
  // Keeps the last 20 events, oldest first: 25 events start at index 5, while 20 or fewer start at
  // 0. The test comes before the subtraction because size_t would wrap below zero.
  size_t from = events.size() > 20 ? events.size() - 20 : 0;
  for (size_t i = from; i < events.size(); ++i)
    list.push_back(Json{{"event", events[i].name}, {"params", events[i].params}});
  return list;
});

}  // namespace
}  // namespace tavlo
