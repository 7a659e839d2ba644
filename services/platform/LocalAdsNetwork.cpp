/*
 * Plays an advertising SDK on the desktop, one frame at a time. Banners, interstitials and the
 * shared rewarded video each own a Slot that goes from Idle to Loading to Loaded, and they pass
 * their calls to the network, which keeps raw pointers to the living banners and interstitials.
 * One showing_ record stands for the full-screen advert; Tick answers loads and moves that
 * advert's clock. Events are raised in the middle of these methods, and a handler may destroy an
 * ad object, close the advert or show another, so showing_ and the lists are checked again after a
 * notice.
 */
#include "services/platform/LocalAdsNetwork.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "services/platform/AdOverlay.h"

namespace tavlo {

// A banner is on screen when it is both wanted and Loaded. Wanted starts out true, so a filled
// load makes it appear without a call to Show, while Hide before the answer keeps it away.
class LocalAdsNetwork::LocalBanner : public BannerView {
 public:
  LocalBanner(LocalAdsNetwork& net, std::string unit) : net_(net) {
    slot.kind = Kind::Banner;
    slot.adUnitId = std::move(unit);
    net_.Register(this);
  }
  ~LocalBanner() override { net_.Unregister(this); }
  void LoadAd(const AdRequest& request) override { net_.RequestLoad(slot, Kind::Banner, slot.adUnitId, request); }
  void Show() override {
    slot.wanted = true;
    net_.BannerChanged();
  }
  void Hide() override {
    slot.wanted = false;
    net_.BannerChanged();
  }
  bool visible() const { return slot.wanted && slot.state == Slot::State::Loaded; }
  Slot slot;

 private:
  LocalAdsNetwork& net_;
};

// Show hands over the object itself so that the opening and closed events reach its subscribers.
// The network holds that pointer while the advert runs, which is why the destructor must
// unregister.
class LocalAdsNetwork::LocalInterstitial : public InterstitialAd {
 public:
  LocalInterstitial(LocalAdsNetwork& net, std::string unit) : net_(net) {
    slot.kind = Kind::Interstitial;
    slot.adUnitId = std::move(unit);
    net_.Register(this);
  }
  ~LocalInterstitial() override { net_.Unregister(this); }
  void LoadAd(const AdRequest& request) override { net_.RequestLoad(slot, Kind::Interstitial, slot.adUnitId, request); }
  bool IsLoaded() const override { return slot.state == Slot::State::Loaded; }
  void Show() override { net_.ShowFullScreen(slot, this, nullptr); }
  Slot slot;

 private:
  LocalAdsNetwork& net_;
};

class LocalAdsNetwork::LocalRewarded : public RewardedVideoAd {
 public:
  // Not registered in a list like the other two: the network owns this object through rewarded_,
  // and ForEachSlot visits its slot by name.
  explicit LocalRewarded(LocalAdsNetwork& net) : net_(net) { slot.kind = Kind::Rewarded; }
  void LoadAd(const AdRequest& request, const std::string& adUnitId) override {
    slot.adUnitId = adUnitId;
    net_.RequestLoad(slot, Kind::Rewarded, adUnitId, request);
  }
  bool IsLoaded() const override { return slot.state == Slot::State::Loaded; }
  void Show() override { net_.ShowFullScreen(slot, nullptr, this); }
  // The shared video outlives a reset, so without this the handlers of destroyed listeners would
  // stay attached to it.
  void ClearSubscribers() {
    OnAdLoaded.Clear();
    OnAdFailedToLoad.Clear();
    OnAdOpening.Clear();
    OnAdRewarded.Clear();
    OnAdClosed.Clear();
  }
  Slot slot;

 private:
  LocalAdsNetwork& net_;
};

LocalAdsNetwork& LocalAdsNetwork::Instance() {
  static LocalAdsNetwork* net = new LocalAdsNetwork();  // outlives every ad object
  return *net;
}

LocalAdsNetwork::LocalAdsNetwork() : rewarded_(std::make_unique<LocalRewarded>(*this)) {
  // Instance() is called when the system runs, not here: calling it inside the constructor would
  // enter the initialisation of its own static again.
  Engine::Get().AddSystem(FramePhase::Input, "local ads network",
                          [] { Instance().Tick(static_cast<double>(Time::unscaledDeltaTime)); });
  Engine::Get().AddSystem(FramePhase::Reset, "local ads network reset", [] { Instance().ResetState(); });
}

// Overwrites all three fill settings, so a test that wants a different fill per kind must set them
// after this call. EarlyClose still fills; only the viewer's behaviour differs. Timings and
// autoPlay stay as they are.
void LocalAdsNetwork::SetOutcome(Outcome outcome) {
  outcome_ = outcome;
  bool fill = outcome != Outcome::NoFill;
  settings.fillBanner = settings.fillInterstitial = settings.fillRewarded = fill;
  settings.closeEarly = outcome == Outcome::EarlyClose;
}

// Matches exact lower-case names; anything else gives nullopt, so the caller can tell a bad option
// from a default.
std::optional<LocalAdsNetwork::Outcome> LocalAdsNetwork::OutcomeFromName(const std::string& name) {
  if (name == "loaded") return Outcome::Loaded;
  if (name == "nofill") return Outcome::NoFill;
  if (name == "early-close") return Outcome::EarlyClose;
  return std::nullopt;
}

const char* LocalAdsNetwork::OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::Loaded:
      return "loaded";
    case Outcome::NoFill:
      return "nofill";
    case Outcome::EarlyClose:
      return "early-close";
  }
  return "loaded";
}

void LocalAdsNetwork::Initialize(const std::string& appId) {
  appId_ = appId;
  initialized_ = true;
}

// Size and position are ignored here. The caller owns the returned banner, and destroying it takes
// it off the list.
std::unique_ptr<BannerView> LocalAdsNetwork::CreateBanner(const std::string& adUnitId, AdSize, AdPosition) {
  return std::make_unique<LocalBanner>(*this, adUnitId);
}

std::unique_ptr<InterstitialAd> LocalAdsNetwork::CreateInterstitial(const std::string& adUnitId) {
  return std::make_unique<LocalInterstitial>(*this, adUnitId);
}

RewardedVideoAd& LocalAdsNetwork::SharedRewardedVideo() { return *rewarded_; }

void LocalAdsNetwork::Register(LocalBanner* b) { banners_.push_back(b); }
void LocalAdsNetwork::Register(LocalInterstitial* i) { interstitials_.push_back(i); }

void LocalAdsNetwork::Unregister(LocalBanner* b) {
  // The pointer must leave the list before BannerChanged, which asks every listed banner whether
  // it is visible and would otherwise read the one being destroyed.
  banners_.erase(std::remove(banners_.begin(), banners_.end(), b), banners_.end());
  BannerChanged();
}

void LocalAdsNetwork::Unregister(LocalInterstitial* i) {
  interstitials_.erase(std::remove(interstitials_.begin(), interstitials_.end(), i), interstitials_.end());
  if (showing_ && showing_->interstitial == i) {
    // The advert's owner went away while it showed: take it off screen without notices to the dead owner.
    bool resume = showing_->openingDelivered;
    // The app is paused together with the opening notice, so a resume is due only if that notice
    // went out. Clearing showing_ first lets the resume handlers see a free screen.
    showing_.reset();
    if (resume) Engine::Get().ApplicationPause(false);
  }
}

bool LocalAdsNetwork::Fills(Kind kind) const {
  switch (kind) {
    case Kind::Banner:
      return settings.fillBanner;
    case Kind::Interstitial:
      return settings.fillInterstitial;
    case Kind::Rewarded:
      return settings.fillRewarded;
  }
  return false;
}

void LocalAdsNetwork::RequestLoad(Slot& slot, Kind kind, const std::string& adUnitId, const AdRequest& request) {
  // Recorded before the state check, so LoadCount counts requests, including those that change
  // nothing.
  loads_.push_back({kind, adUnitId, request});
  // A request while one is under way or an advert is ready changes nothing, as with the SDK.
  if (slot.state != Slot::State::Idle) return;
  slot.state = Slot::State::Loading;
  // Zero or a negative setting still means one frame. With loadFrames at 3 the count goes 2, 1, 0
  // and the third visit by Tick answers.
  slot.framesLeft = std::max(1, settings.loadFrames);
}

// The fill settings are read now, not when the load was requested. The state changes before the
// event, so a handler can call Show after a fill or LoadAd again after a no-fill.
void LocalAdsNetwork::AnswerLoad(Slot& slot) {
  if (Fills(slot.kind)) {
    slot.state = Slot::State::Loaded;
  } else {
    slot.state = Slot::State::Idle;
  }
  bool filled = slot.state == Slot::State::Loaded;
  const std::string noFill = "No fill";
  switch (slot.kind) {
    case Kind::Banner: {
      // Finds the owner by the address of its slot. The loop ends right after the raise because
      // the handler may have changed the list being walked or destroyed the banner.
      for (auto* b : banners_) {
        if (&b->slot != &slot) continue;
        // Runs before the notice so that a handler already sees the new visibility and show count.
        BannerChanged();
        if (filled)
          b->OnAdLoaded.Raise();
        else
          b->OnAdFailedToLoad.Raise(noFill);
        break;
      }
      break;
    }
    case Kind::Interstitial: {
      for (auto* i : interstitials_) {
        if (&i->slot != &slot) continue;
        if (filled)
          i->OnAdLoaded.Raise();
        else
          i->OnAdFailedToLoad.Raise(noFill);
        break;
      }
      break;
    }
    case Kind::Rewarded:
      if (filled)
        rewarded_->OnAdLoaded.Raise();
      else
        rewarded_->OnAdFailedToLoad.Raise(noFill);
      break;
  }
}

template <class F>
void LocalAdsNetwork::ForEachSlot(F&& f) {
  // Handlers may create or destroy ad objects: walk a copy and skip the ones that went away.
  std::vector<LocalBanner*> banners = banners_;
  // The copied pointer is only compared, not followed, until it is found in the live list. A
  // banner created by a handler waits for the next walk.
  for (auto* b : banners)
    if (std::find(banners_.begin(), banners_.end(), b) != banners_.end()) f(b->slot);
  // Copied after the banners were visited, so an interstitial created by a banner's handler is
  // still reached in this walk.
  std::vector<LocalInterstitial*> inters = interstitials_;
  for (auto* i : inters)
    if (std::find(interstitials_.begin(), interstitials_.end(), i) != interstitials_.end()) f(i->slot);
  f(rewarded_->slot);
}

void LocalAdsNetwork::CompleteLoads() {
  ForEachSlot([this](Slot& s) {
    if (s.state == Slot::State::Loading) AnswerLoad(s);
  });
}

// Only records the advert; OnAdOpening and the pause follow from the next Tick, or from Close or
// FinishVideo if they come first. The callers pass exactly one of the two pointers.
void LocalAdsNetwork::ShowFullScreen(Slot& slot, InterstitialAd* interstitial, RewardedVideoAd* rewarded) {
  if (slot.state != Slot::State::Loaded) return;  // nothing to show
  // Checked before the slot is used up, so a refused advert stays Loaded and can be shown later.
  if (showing_) {
    Log::Error("Ads: an advert is already on screen; the new one is not shown");
    return;
  }
  slot.state = Slot::State::Idle;  // an advert is shown once
  showing_ = Showing{slot.kind, interstitial, rewarded};
  ++shows_[static_cast<int>(slot.kind)];
}

void LocalAdsNetwork::DeliverOpening() {
  if (!showing_ || showing_->openingDelivered) return;
  // Set before the notices, so a handler that ends up here again cannot send them twice.
  showing_->openingDelivered = true;
  // The advert covers the app: the game gets the same notice as when it goes to the background.
  Engine::Get().ApplicationPause(true);
  // A pause handler may have destroyed the interstitial or closed the advert.
  if (!showing_) return;
  if (showing_->interstitial)
    showing_->interstitial->OnAdOpening.Raise();
  else if (showing_->rewarded)
    showing_->rewarded->OnAdOpening.Raise();
}

void LocalAdsNetwork::Earn() {
  if (!showing_ || showing_->kind != Kind::Rewarded || showing_->earned) return;
  // Marked before the raise so that one video earns once, even if its handler calls FinishVideo.
  // Nothing reads showing_ after the raise, since the handler may close the advert.
  showing_->earned = true;
  ++rewardsEarned_;
  RewardedVideoAd* video = showing_->rewarded;
  video->OnAdRewarded.Raise(1.0, "coins");
}

void LocalAdsNetwork::Close(bool early) {
  if (!showing_) return;
  // An advert closed before its first Tick still gets its opening, so subscribers see opening
  // before closed.
  DeliverOpening();
  if (!showing_) return;
  // Copied and cleared before the notices, so a handler of the resume or of OnAdClosed can show
  // the next advert instead of being refused.
  Showing s = *showing_;
  showing_.reset();
  if (early) ++earlyCloses_;
  Engine::Get().ApplicationPause(false);
  if (s.interstitial) {
    // The owner may have gone during the resume notice.
    if (std::find(interstitials_.begin(), interstitials_.end(), s.interstitial) != interstitials_.end())
      s.interstitial->OnAdClosed.Raise();
  } else if (s.rewarded) {
    // Needs no search like the interstitial, because the network itself owns the video.
    s.rewarded->OnAdClosed.Raise();
  }
}

bool LocalAdsNetwork::CloseAd() {
  if (!showing_) return false;
  // Only an unearned video counts as an early close. closable() is not consulted here; honouring
  // it is up to the caller.
  Close(showing_->kind == Kind::Rewarded && !showing_->earned);
  return true;
}

bool LocalAdsNetwork::FinishVideo() {
  if (!showing_ || showing_->kind != Kind::Rewarded || showing_->earned) return false;
  DeliverOpening();
  if (!showing_) return false;
  // Moves the clock along with the reward: the countdown reads 0, and with autoPlay and the
  // default timings the video closes one second later, at 6.0. It stays on screen when this
  // returns.
  showing_->elapsed = std::max(showing_->elapsed, settings.rewardedLength);
  Earn();
  return true;
}

void LocalAdsNetwork::Tick(double seconds) {
  if (showing_ || bannerVisible()) AdOverlay::Ensure();
  DeliverOpening();
  ForEachSlot([this](Slot& s) {
    // The count goes down only for a Loading slot, as the state test comes first.
    if (s.state == Slot::State::Loading && --s.framesLeft <= 0) AnswerLoad(s);
  });
  if (!showing_) return;
  showing_->elapsed += seconds;
  if (showing_->kind == Kind::Rewarded) {
    // Added-up frame times can fall a hair short of a limit; the slack keeps that from costing
    // another frame.
    const double eps = 1e-9;
    // Tested before the reward, so a single long frame of 6 seconds that passes both 2.0 and 5.0
    // closes early and earns nothing.
    if (settings.autoPlay && settings.closeEarly && !showing_->earned &&
        showing_->elapsed >= settings.earlyCloseAt - eps) {
      Close(true);
      return;
    }
    // By default the reward comes at 5.0 and the close at 6.0; a frame that jumps past both does
    // them in that order. The handler may close the advert, hence the new check of showing_ below.
    if (!showing_->earned && showing_->elapsed >= settings.rewardedLength - eps) Earn();
    if (showing_ && settings.autoPlay && showing_->earned &&
        showing_->elapsed >= settings.rewardedLength + settings.rewardedCloseAfterEnd - eps)
      Close(false);
  } else if (settings.autoPlay && showing_->elapsed >= settings.interstitialLength - 1e-9) {
    Close(false);
  }
}

std::optional<LocalAdsNetwork::Kind> LocalAdsNetwork::showingKind() const {
  if (!showing_) return std::nullopt;
  return showing_->kind;
}

bool LocalAdsNetwork::closable() const {
  if (!showing_) return false;
  if (showing_->kind == Kind::Rewarded) return true;  // closing before the end forfeits the reward
  // Ten calls of Tick(0.1) add up to 0.9999999999999999, which the slack accepts as the default
  // 1.0.
  return showing_->elapsed >= settings.interstitialClosableAfter - 1e-9;
}

double LocalAdsNetwork::countdownLeft() const {
  if (!showing_ || showing_->kind != Kind::Rewarded) return 0;
  // Stays at 0 after the end: 5.5 seconds into a 5.0 video gives -0.5, raised to 0. No video also
  // gives 0, so ask showingKind() to tell them apart.
  return std::max(0.0, settings.rewardedLength - showing_->elapsed);
}

bool LocalAdsNetwork::bannerVisible() const {
  return std::any_of(banners_.begin(), banners_.end(), [](LocalBanner* b) { return b->visible(); });
}

// Counts changes from no visible banner to at least one, so a second banner joining the first adds
// nothing. It must run after each change to a banner's state, wish or registration.
void LocalAdsNetwork::BannerChanged() {
  bool now = bannerVisible();
  if (now && !bannerWasVisible_) ++shows_[static_cast<int>(Kind::Banner)];
  bannerWasVisible_ = now;
}

int LocalAdsNetwork::LoadCount(Kind kind) const {
  return static_cast<int>(
      std::count_if(loads_.begin(), loads_.end(), [kind](const LoadRecord& r) { return r.kind == kind; }));
}

void LocalAdsNetwork::ResetState() {
  settings = Settings{};
  outcome_ = Outcome::Loaded;
  // Dropped without a resume or closed notice.
  showing_.reset();
  loads_.clear();
  shows_[0] = shows_[1] = shows_[2] = 0;
  rewardsEarned_ = earlyCloses_ = 0;
  rewarded_->slot = Slot{};
  // Slot{} leaves the kind at Banner, the zero value; AnswerLoad would then look for this slot
  // among the banners and raise nothing.
  rewarded_->slot.kind = Kind::Rewarded;
  rewarded_->ClearSubscribers();
  appId_.clear();
  initialized_ = false;
  // Ad objects still alive belong to components the reset is about to destroy; forget their state.
  for (auto* b : banners_) b->slot.state = Slot::State::Idle;
  // The lists themselves stay filled, because each owner takes its own pointer out when destroyed.
  for (auto* i : interstitials_) i->slot.state = Slot::State::Idle;
  bannerWasVisible_ = false;
}

}  // namespace tavlo
