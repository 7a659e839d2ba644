#include "services/AdmobAds.h"

#include <ctime>

#include "core/GameController.h"
#include "core/GameData.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "hero/TavloPlayerController.h"
#include "services/platform/Platform.h"

namespace tavlo {

namespace {
// Subscribers belong to the objects of one run; an engine reset starts with none.
struct ClearOnReset {
  ClearOnReset() {
    Engine::Get().AddSystem(FramePhase::Reset, "admob ads", [] { AdmobAds::OnRewardHandler.Clear(); });
  }
} clearOnReset;
}  // namespace

AdmobAds::AdmobAds(const AdmobAds& o)
    : ComponentOf<AdmobAds>(o),
      admobAppID(o.admobAppID),
      bannerID(o.bannerID),
      interstitialID(o.interstitialID),
      rewardID(o.rewardID),
      isShowBanner(o.isShowBanner) {}

void AdmobAds::Awake() { KeepFirstInstance(instance_, this); }

void AdmobAds::Start() {
  // A duplicate is destroyed at the end of the frame; it must not touch the network before that.
  if (instance_.get() != this) return;
  if (GameData::isDebugGame) {
    admobAppID = TAVLO_ADS_TEST_APP_ID;
    bannerID = TAVLO_ADS_TEST_BANNER_ID;
    interstitialID = TAVLO_ADS_TEST_INTERSTITIAL_ID;
    rewardID = TAVLO_ADS_TEST_REWARD_ID;
  }
  AdsNetwork& net = Platform::Ads();
  net.Initialize(admobAppID);

  bannerView = net.CreateBanner(bannerID, AdSize::Banner, AdPosition::Bottom);
  bannerView->OnAdLoaded.Add([] {}, this);
  bannerView->OnAdFailedToLoad.Add([](const std::string&) {}, this);
  bannerView->LoadAd(CreateAdRequest());

  interstitial = net.CreateInterstitial(interstitialID);
  interstitial->OnAdLoaded.Add([] {}, this);
  interstitial->OnAdClosed.Add([this] { RequestInterstitial(); }, this);
  interstitial->OnAdFailedToLoad.Add([](const std::string&) {}, this);
  RequestInterstitial();

  reward = &net.SharedRewardedVideo();
  // The shared video outlives this component: its handlers are bound to it and removed with it.
  rewardTokens_.push_back(reward->OnAdFailedToLoad.Add([this](const std::string&) { rewardLoadFailed_ = true; }, this));
  rewardTokens_.push_back(reward->OnAdClosed.Add([this] { HandleRewardClosed(); }, this));
  rewardTokens_.push_back(reward->OnAdRewarded.Add([this](double, const std::string&) { HandleRewarded(); }, this));
  RequestRewardBasedVideo();
}

void AdmobAds::OnDestroy() {
  if (reward && &Platform::Ads().SharedRewardedVideo() == reward) {
    for (int t : rewardTokens_) {
      reward->OnAdFailedToLoad.Remove(t);
      reward->OnAdClosed.Remove(t);
      reward->OnAdRewarded.Remove(t);
    }
  }
  rewardTokens_.clear();
}

AdRequest AdmobAds::CreateAdRequest() {
  AdRequest request;
  request.AddExtra("npa", "1");
  return request;
}

int64_t AdmobAds::NowUtcSeconds() {
  if (Clock::HasOverride()) return Clock::Now().ToSeconds();
  return static_cast<int64_t>(std::time(nullptr));
}

void AdmobAds::ShowBanner() {
  isShowBanner = true;
  if (bannerView) bannerView->Show();
}

void AdmobAds::HideBanner() {
  isShowBanner = false;
  if (bannerView) bannerView->Hide();
}

void AdmobAds::RequestInterstitial() {
  if (!interstitial) return;
  Log::Info("Ads request inter");
  interstitial->LoadAd(CreateAdRequest());
}

void AdmobAds::RequestRewardBasedVideo() {
  if (!reward) return;
  rewardLoadFailed_ = false;
  reward->LoadAd(CreateAdRequest(), rewardID);
}

bool AdmobAds::ShowIntertitial() {
  Log::Info("Ads show inter");
  int64_t now = NowUtcSeconds();
  if (now - lastIntertitalShow <= 30) return false;
  if (!interstitial || !interstitial->IsLoaded()) {
    RequestInterstitial();
    return false;
  }
  Log::Info("Ads inter IsLoaded");
  lastIntertitalShow = now;
  StartCoroutine(ShowResultPanel());
  interstitial->Show();
  return true;
}

bool AdmobAds::IsRewardedLoaded() {
  bool loaded = reward && reward->IsLoaded();
  // After a failed load nothing else would ask again (the screens only show a loaded video), so
  // asking whether one is ready starts a new load; the video is there for the next try.
  if (!loaded && reward && rewardLoadFailed_) RequestRewardBasedVideo();
  return loaded;
}

void AdmobAds::ShowReward() {
  if (reward && reward->IsLoaded()) {
    reward->Show();
  } else {
    RequestRewardBasedVideo();
  }
}

void AdmobAds::HandleRewarded() {
  // A reward nobody listens to now is not delivered later either.
  if (OnRewardHandler.HasSubscribers()) isFinishReward = true;
}

void AdmobAds::HandleRewardClosed() {
  RequestRewardBasedVideo();
  StartCoroutine(RewardClosed());
}

Coroutine AdmobAds::RewardClosed() {
  co_await WaitForEndOfFrame{};
  RequestRewardBasedVideo();
  if (isFinishReward) {
    isFinishReward = false;
    OnRewardHandler.Raise();
  }
}

Coroutine AdmobAds::ShowResultPanel() {
  co_await WaitForSeconds(0.5f);
  OpenResultPanel();
}

void AdmobAds::OpenResultPanel() {
  GameController* play = GameController::Instance.get();
  if (!play) return;  // the player left the play screen while the advert showed
  bool walkingToCastle = false;
  if (TavloPlayerController* hero = TavloPlayerController::Instance.get()) walkingToCastle = hero->isMoveToCastle;
  // A level won by beating its boss has no walk into the castle, but it is still a win.
  bool won = walkingToCastle || play->isBossDie;
  GameObject* panel = won ? play->panelComplete.get() : play->panelGameOver.get();
  if (panel)
    panel->SetActive(true);
  else
    Log::Error(won ? "Ads: the play screen has no panelComplete" : "Ads: the play screen has no panelGameOver");
}

}  // namespace tavlo
