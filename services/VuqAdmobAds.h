#pragma once
// The service layer's second, simpler wrapper over the advertising SDK (Vuq::AdmobAds, apart from
// the game's own AdmobAds): kept across scenes (the first one wins), it loads a banner and hides
// it, an interstitial that is loaded again after each close, and the shared rewarded video, whose
// reward it shows on txtDisplay. The ad-unit ids are settings (the build's own ids by default).
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "services/platform/AdsNetwork.h"

#ifndef TAVLO_VUQ_BANNER_ID
#define TAVLO_VUQ_BANNER_ID "tavlo-vuq-banner-0001"
#endif
#ifndef TAVLO_VUQ_INTERSTITIAL_ID
#define TAVLO_VUQ_INTERSTITIAL_ID "tavlo-vuq-interstitial-0001"
#endif
#ifndef TAVLO_VUQ_REWARD_ID
#define TAVLO_VUQ_REWARD_ID "tavlo-vuq-rewarded-0001"
#endif

namespace tavlo {

class Text;

namespace Vuq {

class AdmobAds : public ComponentOf<AdmobAds> {
 public:
  static inline Ref<AdmobAds> instance_;
  Ref<Text> txtDisplay;
  std::string bannerID = TAVLO_VUQ_BANNER_ID;
  std::string adUnitId = TAVLO_VUQ_INTERSTITIAL_ID;
  std::string videoId = TAVLO_VUQ_REWARD_ID;
  std::shared_ptr<InterstitialAd> interstitial;
  std::shared_ptr<BannerView> bannerView;

  AdmobAds() = default;
  AdmobAds(const AdmobAds& o);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void ShowBanner(bool isShow);
  void ShowInterestitial();
  void CallShowVideo();

 private:
  void RequestInterstitial();
  static inline AdRequest adRequest;
  RewardedVideoAd* rewardBasedVideo = nullptr;
};

}  // namespace Vuq
}  // namespace tavlo
