#pragma once
// What the game needs of a mobile advertising SDK: a bottom banner, an interstitial and the one
// shared rewarded-video object, each with load, show and the SDK's events. A phone build implements
// this over the real SDK; the desktop build uses LocalAdsNetwork. Events arrive on the game loop.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "services/platform/Signal.h"

namespace tavlo {

struct AdRequest {
  std::vector<std::pair<std::string, std::string>> extras;
  AdRequest& AddExtra(const std::string& key, const std::string& value) {
    extras.emplace_back(key, value);
    return *this;
  }
};

enum class AdSize { Banner, SmartBanner };
enum class AdPosition { Bottom, Top };

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  Signal<> OnAdLoaded;
  Signal<const std::string&> OnAdFailedToLoad;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  // Shows the loaded advert full-screen; does nothing when none is loaded.
  virtual void Show() = 0;
  Signal<> OnAdLoaded;
  Signal<const std::string&> OnAdFailedToLoad;
  Signal<> OnAdOpening;
  Signal<> OnAdClosed;
};

// The SDK keeps one rewarded-video object for the whole app.
class RewardedVideoAd {
 public:
  virtual ~RewardedVideoAd() = default;
  virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  Signal<> OnAdLoaded;
  Signal<const std::string&> OnAdFailedToLoad;
  Signal<> OnAdOpening;
  Signal<double, const std::string&> OnAdRewarded;  // amount, reward type
  Signal<> OnAdClosed;
};

class AdsNetwork {
 public:
  virtual ~AdsNetwork() = default;
  virtual void Initialize(const std::string& appId) = 0;
  virtual std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
  virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
  virtual RewardedVideoAd& SharedRewardedVideo() = 0;
};

}  // namespace tavlo
