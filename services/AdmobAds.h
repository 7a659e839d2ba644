#pragma once
// The game's advertising component: kept across screens (the first one wins), it starts the ads
// network, keeps a bottom banner, an interstitial and the shared rewarded video, and gives the
// screens show/hide banner, the level-end interstitial with its 30-second pacing, and rewarded
// videos whose earned reward is announced through OnRewardHandler.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "services/platform/AdsNetwork.h"
#include "services/platform/Signal.h"

// Build settings: the production ids, and the network's test ids used when the debug flag is set.
#ifndef TAVLO_ADS_APP_ID
#define TAVLO_ADS_APP_ID "tavlo-app-0001"
#endif
#ifndef TAVLO_ADS_BANNER_ID
#define TAVLO_ADS_BANNER_ID "tavlo-banner-bottom-0001"
#endif
#ifndef TAVLO_ADS_INTERSTITIAL_ID
#define TAVLO_ADS_INTERSTITIAL_ID "tavlo-interstitial-0001"
#endif
#ifndef TAVLO_ADS_REWARD_ID
#define TAVLO_ADS_REWARD_ID "tavlo-rewarded-0001"
#endif
#ifndef TAVLO_ADS_TEST_APP_ID
#define TAVLO_ADS_TEST_APP_ID "test-app"
#endif
#ifndef TAVLO_ADS_TEST_BANNER_ID
#define TAVLO_ADS_TEST_BANNER_ID "test-banner"
#endif
#ifndef TAVLO_ADS_TEST_INTERSTITIAL_ID
#define TAVLO_ADS_TEST_INTERSTITIAL_ID "test-interstitial"
#endif
#ifndef TAVLO_ADS_TEST_REWARD_ID
#define TAVLO_ADS_TEST_REWARD_ID "test-rewarded"
#endif

namespace tavlo {

class AdmobAds : public ComponentOf<AdmobAds> {
 public:
  using RewardHandler = Signal<>::Handler;

  static inline Ref<AdmobAds> instance_;
  // Subscribers told that a rewarded video was watched to the end. Static, so a screen can
  // subscribe in its OnEnable whatever the order in which it and this component woke.
  // AdmobAds::OnRewardHandler.Add(handler, owner) returns the token for Remove(token).
  static inline Signal<> OnRewardHandler;

  std::string admobAppID = TAVLO_ADS_APP_ID;
  std::string bannerID = TAVLO_ADS_BANNER_ID;
  std::string interstitialID = TAVLO_ADS_INTERSTITIAL_ID;
  std::string rewardID = TAVLO_ADS_REWARD_ID;
  RewardedVideoAd* reward = nullptr;  // the network's shared video (not owned); none until start
  std::shared_ptr<InterstitialAd> interstitial;
  std::shared_ptr<BannerView> bannerView;
  int64_t lastIntertitalShow = 0;  // Unix seconds (UTC) of the last interstitial shown
  bool isFinishReward = false;
  bool isShowBanner = false;

  AdmobAds() = default;
  // A copy takes the settings only; it makes its own adverts when it starts.
  AdmobAds(const AdmobAds& o);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void ShowBanner();
  void HideBanner();
  // True when an interstitial is being shown; the result panel then opens 0.5 s later from here.
  bool ShowIntertitial();
  bool IsRewardedLoaded();
  void ShowReward();

  void RequestInterstitial();
  void RequestRewardBasedVideo();
  // Every request asks for non-personalised adverts.
  static AdRequest CreateAdRequest();
  // The wall clock in Unix seconds (the engine's clock override when one is set, for tests).
  static int64_t NowUtcSeconds();

 private:
  Coroutine ShowResultPanel();
  Coroutine RewardClosed();
  void OpenResultPanel();
  void HandleRewarded();
  void HandleRewardClosed();

  std::vector<int> rewardTokens_;
  bool rewardLoadFailed_ = false;
};

}  // namespace tavlo
