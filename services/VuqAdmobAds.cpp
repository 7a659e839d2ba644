/*
 * Runs one banner, one interstitial and the shared rewarded video for the first AdmobAds to wake.
 * Start asks the platform's ads network for them; the Show methods act only on what Start has
 * made, and the full-screen ones also need IsLoaded to hold. Each interstitial's close event
 * requests the next, so the cycle needs no outside call.
 */
#include "services/VuqAdmobAds.h"

#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "services/platform/Platform.h"

namespace tavlo::Vuq {

// Copies the settings only; the ad objects start out null in the copy.
AdmobAds::AdmobAds(const AdmobAds& o)
    : ComponentOf<AdmobAds>(o),
      txtDisplay(o.txtDisplay),
      bannerID(o.bannerID),
      adUnitId(o.adUnitId),
      videoId(o.videoId) {}

void AdmobAds::Awake() { KeepFirstInstance(instance_, this); }

void AdmobAds::OnDestroy() {
  // A duplicate destroyed later must not clear the pointer to the kept one.
  if (instance_.get() == this) instance_ = nullptr;
}

void AdmobAds::Start() {
  if (instance_.get() != this) return;
  adRequest = AdRequest{};
  AdsNetwork& net = Platform::Ads();
  bannerView = net.CreateBanner(bannerID, AdSize::Banner, AdPosition::Bottom);
  bannerView->LoadAd(adRequest);
  bannerView->Hide();
  RequestInterstitial();
  rewardBasedVideo = &net.SharedRewardedVideo();
  rewardBasedVideo->LoadAd(AdRequest{}, videoId);
  Ref<AdmobAds> self = this;
  rewardBasedVideo->OnAdRewarded.Add(
      [self](double amount, const std::string& type) {
        // The stream prints 10.0 as "10", where std::to_string would give "10.000000".
        std::ostringstream a;
        a << amount;
        Log::Info("User rewarded with: " + a.str() + " " + type);
        if (self && self->txtDisplay) self->txtDisplay->text = "User rewarded with: " + a.str() + " ---- " + type;
      },
      this);
}

void AdmobAds::RequestInterstitial() {
  interstitial = Platform::Ads().CreateInterstitial(adUnitId);
  Ref<AdmobAds> self = this;
  interstitial->OnAdClosed.Add([self] {
    Log::Info("HandleInterstitialClosed event received");
    if (self) self->RequestInterstitial();
  });
  interstitial->LoadAd(adRequest);
}

void AdmobAds::ShowBanner(bool isShow) {
  if (!bannerView) return;
  if (isShow)
    bannerView->Show();
  else
    bannerView->Hide();
}

void AdmobAds::ShowInterestitial() {
  if (interstitial && interstitial->IsLoaded()) interstitial->Show();
}

void AdmobAds::CallShowVideo() {
  if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) rewardBasedVideo->Show();
}

}  // namespace tavlo::Vuq
