#pragma once
// The desktop stand-in for the advertising SDK. It "shows" full-screen adverts of our own: an
// interstitial that can be closed after a moment, and a rewarded video with a countdown that earns
// its reward when it runs to the end. Loads are answered a frame later with a fill or a no-fill.
// While a full-screen advert shows, the app behaves as if it went to the background (the engine's
// app-pause notice), as on a phone. The logic here draws nothing: AdOverlay draws what it reports.
//
// Tests set `settings` (fill per kind, early close, timings, autoPlay) or SetOutcome(), then drive
// frames, or call CompleteLoads() / FinishVideo() / CloseAd() to act at once.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/platform/AdsNetwork.h"

namespace tavlo {

class LocalAdsNetwork : public AdsNetwork {
 public:
  enum class Kind { Banner = 0, Interstitial = 1, Rewarded = 2 };
  // The run-wide choice of the runner's --ads option.
  enum class Outcome { Loaded, NoFill, EarlyClose };

  struct Settings {
    bool fillBanner = true;
    bool fillInterstitial = true;
    bool fillRewarded = true;
    bool closeEarly = false;                 // the viewer closes rewarded videos before their end
    bool autoPlay = true;                    // the viewer closes adverts by themselves on the timings below
    int loadFrames = 1;                      // frames from a load request to its answer (at least 1)
    double interstitialClosableAfter = 1.0;  // the close button appears
    double interstitialLength = 3.0;         // autoPlay: the viewer closes it
    double rewardedLength = 5.0;             // the countdown; the reward is earned when it runs out
    double rewardedCloseAfterEnd = 1.0;      // autoPlay: the viewer closes it after the reward
    double earlyCloseAt = 2.0;               // autoPlay with closeEarly: the viewer gives up here
  };

  // The one stand-in of the process (never destroyed); hooks itself into the frame on first use.
  static LocalAdsNetwork& Instance();

  Settings settings;
  void SetOutcome(Outcome outcome);
  Outcome outcome() const { return outcome_; }
  static std::optional<Outcome> OutcomeFromName(const std::string& name);
  static const char* OutcomeName(Outcome outcome);

  // AdsNetwork.
  void Initialize(const std::string& appId) override;
  std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
  RewardedVideoAd& SharedRewardedVideo() override;

  // Acting at once (tests, the overlay's buttons); the SDK events are raised before these return.
  void CompleteLoads();  // answers every pending load now
  bool CloseAd();        // the viewer closes the advert on screen; a video closed before its end earns nothing
  bool FinishVideo();    // the video's countdown runs out now: the reward is earned
  // One frame of the stand-in: pending notices, load answers, the advert's clock (unscaled seconds).
  void Tick(double seconds);

  // What is on screen.
  std::optional<Kind> showingKind() const;
  double showingElapsed() const { return showing_ ? showing_->elapsed : 0; }
  bool closable() const;
  double countdownLeft() const;  // rewarded video: seconds until the reward
  bool rewardEarned() const { return showing_ && showing_->earned; }
  bool bannerVisible() const;

  // What happened since the last reset.
  struct LoadRecord {
    Kind kind;
    std::string adUnitId;
    AdRequest request;
  };
  const std::vector<LoadRecord>& loads() const { return loads_; }
  int LoadCount(Kind kind) const;
  int ShowCount(Kind kind) const { return shows_[static_cast<int>(kind)]; }  // banner: times it appeared
  int rewardsEarned() const { return rewardsEarned_; }
  int earlyCloses() const { return earlyCloses_; }
  const std::string& appId() const { return appId_; }
  bool initialized() const { return initialized_; }

  // Engine reset: defaults, nothing on screen, no records, no subscribers on the shared video.
  void ResetState();

  // --- used by the stand-in's ad objects ---
  struct Slot {
    Kind kind;
    std::string adUnitId;
    enum class State { Idle, Loading, Loaded } state = State::Idle;
    int framesLeft = 0;
    bool wanted = true;  // banner: shown unless hidden
  };
  class LocalBanner;
  class LocalInterstitial;
  class LocalRewarded;
  void RequestLoad(Slot& slot, Kind kind, const std::string& adUnitId, const AdRequest& request);
  void ShowFullScreen(Slot& slot, InterstitialAd* interstitial, RewardedVideoAd* rewarded);
  void Register(LocalBanner* b);
  void Register(LocalInterstitial* i);
  void Unregister(LocalBanner* b);
  void Unregister(LocalInterstitial* i);
  void BannerChanged();

 private:
  LocalAdsNetwork();
  void AnswerLoad(Slot& slot);
  void DeliverOpening();
  void Earn();
  void Close(bool early);
  bool Fills(Kind kind) const;
  template <class F>
  void ForEachSlot(F&& f);

  struct Showing {
    Kind kind;
    InterstitialAd* interstitial = nullptr;
    RewardedVideoAd* rewarded = nullptr;
    double elapsed = 0;
    bool earned = false;
    bool openingDelivered = false;
  };

  Outcome outcome_ = Outcome::Loaded;
  std::unique_ptr<LocalRewarded> rewarded_;
  std::vector<LocalBanner*> banners_;
  std::vector<LocalInterstitial*> interstitials_;
  std::optional<Showing> showing_;
  std::vector<LoadRecord> loads_;
  int shows_[3] = {0, 0, 0};
  int rewardsEarned_ = 0;
  int earlyCloses_ = 0;
  bool bannerWasVisible_ = false;
  std::string appId_;
  bool initialized_ = false;
};

}  // namespace tavlo
