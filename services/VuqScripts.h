#pragma once
// The maker's service object: kept across scenes (the first one wins), reached through THIS. It
// starts the social SDK, subscribes to push messages on the topic "Main" when play services are
// there, owns the house-ad canvas (more games, house banner, house interstitial), carries its own
// banner / interstitial / rewarded-video choice steered by the remote configuration's network
// lists, and publishes events for the screens.
//
// Safe forms: push messages are taken only from the subscribed topic, on the game loop, within a
// cap of entries and sizes, and their values are never logged; the remote configuration is read
// with type checks (a code that is not a whole number is skipped) and its percentages clamped to
// 0..100; a second service object destroys itself without wiping the lists the first one holds;
// the rewarded-video handlers are attached once.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "services/VuqRecords.h"
#include "services/platform/AdsNetwork.h"
#include "services/platform/PushMessaging.h"
#include "services/platform/Signal.h"

namespace tavlo {

class VuqScripts : public ComponentOf<VuqScripts> {
 public:
  enum class AD_TYPE { BANNER = 0, INTERSTITIAL = 1, VIDEO = 2 };
  struct VuqUpdataGame {
    bool forceUpdate = false;
    std::string updateMessage;
  };
  static constexpr const char* kTopic = "Main";
  static constexpr size_t kMaxPushEntries = 32;
  static constexpr size_t kMaxPushKey = 64;
  static constexpr size_t kMaxPushValue = 1024;

  static inline Ref<VuqScripts> THIS;
  static inline Signal<VuqCrossAds::ADS_TYPE, const std::string&> actionClick;

  Signal<const std::string&> OnShowRequest;
  Signal<const VuqUpdataGame&> OnCheckUpdateHandler;
  Signal<> OnVuqBonusHandler;
  Signal<AD_TYPE, const std::string&> OnVuqAdsLoadFailHandler;
  Signal<AD_TYPE> OnVuqAdsClose;
  Signal<const Bonus&> OnVuqRemoteCfHandler;
  Signal<const std::string&> OnVuqAppConfig;

  Ref<GameObject> gCanvasMoreGame;
  std::shared_ptr<InterstitialAd> admobInterstitial;
  std::shared_ptr<BannerView> admobBannerView;
  std::shared_ptr<AdRequest> admobAdRequest;  // never made: a reload with it asks for nothing
  RewardedVideoAd* admobRewardBasedVideo = nullptr;
  bool isFbInLoaded = false, fbBanner = false, isFbVideoLoaded = false;
  int latestVersion = 0;
  int lastestVersionName = 0;
  std::string versionName = "1.0.0";
  bool isHaveInternet = true;
  bool admobBanner = false;
  bool haveEventVideo = false;
  bool isFinishViewAds = false;

  // The draw of the house-ad choice, 1..99 (tests replace it).
  static inline std::function<int()> drawPercent;

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  void ShowMoreGame();
  void ShowMyInterstitial();
  void ShowBanner();
  void HideBanner();
  void ShowInterstitial();
  void ShowVideoReward();
  void ShowTesmoVideo();
  void ShowTesmoInterstitial() {}
  void CallAdmobShowVideo();
  void FbLogin();
  void FbLogout();
  void FbInviteFriend();
  void FbShareNewFeed();
  // `done`, when given, hears whether the upload went through.
  void ShareScreen(std::function<void(bool shared)> done = nullptr);
  void CheckInternetConnection();
  static bool IsPlayServicesAvailable();
  void HandleRewardBasedVideoRewarded(double amount, const std::string& type);
  void ReportAppInstall(const VuqAppInfo& appIF);

  static int GetNumberFromVName(const std::string& verName);
  // Applies a configuration reply text as the fetch does; false when it was not read.
  bool ApplyConfig(const std::string& replyText);
  // A push message as the SDK hands it over.
  void OnMessageReceived(const PushMessage& message);

  void ReConnect();
  void RequestRewardBasedVideo();
  void ReInitVideoReward() { RequestRewardBasedVideo(); }
  void ReSendVideoAdsAbmob();
  void RequestBanner();
  void RequestAdmobInterestitial();
  static AdRequest RequestAds() { return AdRequest{}; }
  void ShowAdmobBanner(bool isShow);
  void ShowAdmobInterstitial();
  void ShowMyBanner();
  void HideMyBanner();

  // What the run saw of push messages (the report).
  static inline int pushAccepted = 0;
  static inline int pushRefused = 0;
  static inline bool configLoaded = false;
  static void ResetState();

 private:
  void OnTokenReceived(const std::string&) {}
  void RaiseFail(AD_TYPE type, const std::string& message);
  void SetCanvasChild(int index, bool on);
  Coroutine FetchConfig();
  Coroutine TakeScreenshot(std::function<void(bool)> done);
  int pushTokens_[2] = {0, 0};
  std::vector<int> videoTokens_;
  bool pushSubscribed_ = false;
};

// Shares the screen as a PNG to the social network's "me/photos". The outcome is logged and handed
// to `done` (when given): false when the screen could not be read or the upload was refused.
void UploadScreenshot(std::function<void(bool shared)> done);

}  // namespace tavlo
