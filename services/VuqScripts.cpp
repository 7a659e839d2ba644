#include "services/VuqScripts.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/render/RenderSystem.h"
#include "services/FBLogin.h"
#include "services/VuqAdsBackend.h"
#include "services/VuqData.h"
#include "services/VuqKeyID.h"
#include "services/platform/DeviceBridge.h"
#include "services/platform/Platform.h"

namespace tavlo {

namespace {
struct ResetHook {
  ResetHook() {
    Engine::Get().AddSystem(FramePhase::Reset, "vuq scripts reset", [] { VuqScripts::ResetState(); });
  }
} resetHook;

int Draw() { return VuqScripts::drawPercent ? VuqScripts::drawPercent() : Random::Range(1, 100); }
}  // namespace

void VuqScripts::ResetState() {
  THIS = nullptr;
  actionClick.Clear();
  drawPercent = nullptr;
  pushAccepted = pushRefused = 0;
  configLoaded = false;
}

// ---- life ----

void VuqScripts::Awake() {
  const bool first = !THIS || THIS.get() == this;
  if (!THIS) {
    THIS = this;
    DontDestroyOnLoad(gameObject());
  } else if (THIS.get() != this) {
    Destroy(gameObject());
  }
  // One start of the SDK: the app is activated when it is (or already was) up.
  FacebookSdk& fb = Platform::Facebook();
  if (fb.IsInitialized())
    fb.ActivateApp();
  else
    fb.Init([] { Platform::Facebook().ActivateApp(); }, nullptr);
  // Only the object that stays starts the lists afresh: a later copy must not wipe what the
  // configuration gave the first one.
  if (first) {
    VuqData::lstAdNetworkOrder.clear();
    VuqData::lstVideo.clear();
    VuqData::lstBannerAds.clear();
  }
}

bool VuqScripts::IsPlayServicesAvailable() {
  if (!DeviceBridge::isAndroid) return true;
  return DeviceBridge::playServicesStatus == 0;
}

void VuqScripts::Start() {
  if (THIS.get() != this) return;
  if (!IsPlayServicesAvailable()) return;
  PushMessaging& push = Platform::Push();
  pushTokens_[0] = push.TokenReceived.Add([](const std::string& token) {
    MainThreadQueue::Post([token] {
      if (VuqScripts* s = THIS.get()) s->OnTokenReceived(token);
    });
  });
  // The SDK may deliver on a thread of its own; the message is handled on the game loop.
  pushTokens_[1] = push.MessageReceived.Add([](const PushMessage& message) {
    MainThreadQueue::Post([message] {
      if (VuqScripts* s = THIS.get()) s->OnMessageReceived(message);
    });
  });
  pushSubscribed_ = true;
  push.SubscribeToTopic(kTopic);
}

void VuqScripts::OnDisable() {
  // The video handlers go with the enable; the next load attaches them again, once.
  if (admobRewardBasedVideo) {
    RewardedVideoAd& v = *admobRewardBasedVideo;
    if (videoTokens_.size() == 5) {
      v.OnAdRewarded.Remove(videoTokens_[0]);
      v.OnAdFailedToLoad.Remove(videoTokens_[1]);
      v.OnAdClosed.Remove(videoTokens_[2]);
      v.OnAdOpening.Remove(videoTokens_[3]);
      v.OnAdLoaded.Remove(videoTokens_[4]);
    }
  }
  videoTokens_.clear();
  haveEventVideo = false;
}

void VuqScripts::OnDestroy() {
  if (pushSubscribed_) {
    PushMessaging& push = Platform::Push();
    push.TokenReceived.Remove(pushTokens_[0]);
    push.MessageReceived.Remove(pushTokens_[1]);
    pushSubscribed_ = false;
  }
  if (THIS.get() == this) THIS = nullptr;
}

// ---- push ----

void VuqScripts::OnMessageReceived(const PushMessage& message) {
  if (message.from != std::string("/topics/") + kTopic) {
    ++pushRefused;
    Log::Error("push message refused: not from the subscribed topic");
    return;
  }
  bool tooBig = message.data.size() > kMaxPushEntries;
  for (auto& [k, v] : message.data)
    if (k.size() > kMaxPushKey || v.size() > kMaxPushValue) tooBig = true;
  if (tooBig) {
    ++pushRefused;
    Log::Error("push message refused: too many or too long entries");
    return;
  }
  ++pushAccepted;
  VuqData::AddMessage();
  if (message.data.empty()) return;
  Json list = Json::array();
  for (auto& [k, v] : message.data) {
    Log::Info("  " + k + ": (" + std::to_string(v.size()) + " characters)");
    Bonus b;
    b.SetKey(k);
    b.SetValue(v);
    list.push_back(Json{{"key", b.GetKey()}, {"value", b.GetValue()}});
  }
  VuqData::SetDataValue(list.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// ---- house panels ----

void VuqScripts::SetCanvasChild(int index, bool on) {
  GameObject* canvas = gCanvasMoreGame.get();
  if (!canvas) return;
  auto& children = canvas->transform().children();
  if (index >= 0 && index < static_cast<int>(children.size())) children[index]->gameObject()->SetActive(on);
}

void VuqScripts::ShowMoreGame() {
  if (!gCanvasMoreGame) return;
  SetCanvasChild(1, false);
  if (VuqData::isPortrait)
    SetCanvasChild(2, true);
  else
    SetCanvasChild(3, true);
  gCanvasMoreGame->SetActive(true);
}

void VuqScripts::ShowMyBanner() {
  if (!gCanvasMoreGame) return;
  for (int i = 0; i < 4; ++i) SetCanvasChild(i, false);
  SetCanvasChild(4, true);
  gCanvasMoreGame->SetActive(true);
}

void VuqScripts::ShowMyInterstitial() {
  if (!gCanvasMoreGame) return;
  SetCanvasChild(1, true);
  for (int i = 2; i <= 4; ++i) SetCanvasChild(i, false);
  gCanvasMoreGame->SetActive(true);
}

void VuqScripts::HideMyBanner() {
  if (!gCanvasMoreGame) return;
  for (int i = 1; i <= 4; ++i) SetCanvasChild(i, false);
  gCanvasMoreGame->SetActive(false);
}

// ---- the service's own ad choice ----

void VuqScripts::RaiseFail(AD_TYPE type, const std::string& message) {
  if (OnVuqAdsLoadFailHandler.HasSubscribers()) OnVuqAdsLoadFailHandler.Raise(type, message);
}

void VuqScripts::ShowAdmobBanner(bool isShow) {
  if (!admobBanner || !admobBannerView) return;
  if (isShow)
    admobBannerView->Show();
  else
    admobBannerView->Hide();
}

void VuqScripts::ShowBanner() {
  if (Draw() <= VuqData::houseBannerPercent) {
    ShowMyBanner();
    return;
  }
  const auto& list = VuqData::lstBannerAds;
  if (list.empty()) {
    if (admobBanner) ShowAdmobBanner(true);
    return;
  }
  if (list[0] == 3) {
    if (fbBanner) return;
    if (admobBanner) {
      ShowAdmobBanner(true);
      return;
    }
  } else if (list[0] == 1) {
    if (admobBanner) {
      ShowAdmobBanner(true);
      return;
    }
    if (fbBanner) return;
    Log::Error("1-Failed to load ads banner");
  } else {
    return;
  }
  RaiseFail(AD_TYPE::BANNER, "Banner ad is not available");
}

void VuqScripts::HideBanner() {
  ShowAdmobBanner(false);
  HideMyBanner();
}

void VuqScripts::ShowAdmobInterstitial() {
  if (admobInterstitial && admobInterstitial->IsLoaded()) admobInterstitial->Show();
}

void VuqScripts::ShowInterstitial() {
  if (Draw() <= VuqData::houseInterstitialPercent) {
    ShowMyInterstitial();
    return;
  }
  const auto& list = VuqData::lstAdNetworkOrder;
  if (list.empty()) {
    RaiseFail(AD_TYPE::INTERSTITIAL, "Interstitial ad is not available");
    return;
  }
  if (list[0] == 3) {
    if (!isFbInLoaded && list.size() > 1 && list[1] == 1) ShowAdmobInterstitial();
  } else if (list[0] == 1) {
    ShowAdmobInterstitial();
  }
}

void VuqScripts::CallAdmobShowVideo() {
  if (admobRewardBasedVideo && admobRewardBasedVideo->IsLoaded()) admobRewardBasedVideo->Show();
}

void VuqScripts::ShowVideoReward() {
  const auto& list = VuqData::lstVideo;
  if (list.empty()) {
    RaiseFail(AD_TYPE::VIDEO, "Network is not available");
    return;
  }
  if (list[0] == 1) {
    CallAdmobShowVideo();
  } else if (list[0] == 3) {
    if (!isFbVideoLoaded && list.size() > 1 && list[1] == 1) CallAdmobShowVideo();
  }
}

void VuqScripts::ShowTesmoVideo() {
  const auto& list = VuqData::lstVideo;
  if (!list.empty() && list[0] == 1) {
    RaiseFail(AD_TYPE::VIDEO, "Rewarded video is not available");
    return;
  }
  if (admobRewardBasedVideo && admobRewardBasedVideo->IsLoaded())
    admobRewardBasedVideo->Show();
  else if (!isFbVideoLoaded)
    RaiseFail(AD_TYPE::VIDEO, "Rewarded video is not available");
}

void VuqScripts::HandleRewardBasedVideoRewarded(double, const std::string&) { isFinishViewAds = true; }

void VuqScripts::RequestRewardBasedVideo() {
  RewardedVideoAd& v = Platform::Ads().SharedRewardedVideo();
  admobRewardBasedVideo = &v;
  v.LoadAd(AdRequest{}, VuqKeyID::admobVideoID);
  if (haveEventVideo) return;
  haveEventVideo = true;
  Ref<VuqScripts> self = this;
  videoTokens_ = {
      v.OnAdRewarded.Add(
          [self](double amount, const std::string& type) {
            if (self) self->HandleRewardBasedVideoRewarded(amount, type);
          },
          this),
      v.OnAdFailedToLoad.Add([](const std::string& m) { Log::Error("Admob video loaded failed: " + m); }, this),
      v.OnAdClosed.Add(
          [self] {
            if (!self) return;
            if (self->isFinishViewAds) self->OnVuqBonusHandler.Raise();
            self->RequestRewardBasedVideo();
          },
          this),
      v.OnAdOpening.Add(
          [self] {
            if (self) self->isFinishViewAds = false;
          },
          this),
      v.OnAdLoaded.Add([] { Log::Info("AdmobRewardBasedVideo_OnAdLoaded"); }, this),
  };
}

void VuqScripts::ReSendVideoAdsAbmob() {
  // The request this reload would pass was never made: nothing is asked for.
  if (!admobAdRequest) {
    Log::Info("video reload without a request: skipped");
    return;
  }
  Platform::Ads().SharedRewardedVideo().LoadAd(*admobAdRequest, VuqKeyID::admobVideoID);
}

void VuqScripts::RequestBanner() {
  Log::Info("Vuq-RequestBanner");
  admobBannerView = Platform::Ads().CreateBanner(VuqKeyID::admobBannerID, AdSize::SmartBanner, AdPosition::Bottom);
  if (OnShowRequest.HasSubscribers()) OnShowRequest.Raise("Show Request Banner");
  Ref<VuqScripts> self = this;
  admobBannerView->OnAdLoaded.Add([self] {
    if (self) self->admobBanner = true;
  });
  admobBannerView->OnAdFailedToLoad.Add([self](const std::string&) {
    if (self) self->admobBanner = false;
  });
  admobBannerView->LoadAd(AdRequest{});
}

void VuqScripts::RequestAdmobInterestitial() {
  admobInterstitial = Platform::Ads().CreateInterstitial(VuqKeyID::admobInterID);
  Ref<VuqScripts> self = this;
  admobInterstitial->OnAdClosed.Add([self] {
    if (!self) return;
    self->RequestAdmobInterestitial();
    if (self->OnVuqAdsClose.HasSubscribers()) self->OnVuqAdsClose.Raise(AD_TYPE::INTERSTITIAL);
  });
  admobInterstitial->LoadAd(AdRequest{});
}

void VuqScripts::ReConnect() {
  if (DeviceBridge::networkReachable) {
    if (isHaveInternet) return;
    Log::Info("Vuq-Reconect");
    isHaveInternet = true;
    if (!VuqData::lstVideo.empty() && !VuqData::lstBannerAds.empty() && !VuqData::lstAdNetworkOrder.empty())
      RequestRewardBasedVideo();
    else
      CheckInternetConnection();
  } else {
    isHaveInternet = false;
  }
}

// ---- social ----

void VuqScripts::FbLogin() { FBLogin::GetInstace().PromptForFBLogin(nullptr); }
void VuqScripts::FbLogout() { FBLogin::GetInstace().CallFBLogOut(); }
void VuqScripts::FbInviteFriend() { FBLogin::CallFBInviteFriend(); }
void VuqScripts::FbShareNewFeed() { FBLogin::ShareFeedFB(); }

void VuqScripts::ShareScreen(std::function<void(bool)> done) { StartCoroutine(TakeScreenshot(std::move(done))); }

Coroutine VuqScripts::TakeScreenshot(std::function<void(bool)> done) {
  co_await WaitForEndOfFrame();
  UploadScreenshot(std::move(done));
}

void UploadScreenshot(std::function<void(bool)> done) {
  namespace fs = std::filesystem;
  auto finish = [done](bool shared) {
    if (done) done(shared);
  };
  const fs::path file = fs::temp_directory_path() / ("tavlo-share-" + std::to_string(::getpid()) + ".png");
  if (!RenderSystem::RenderToPng(file.string())) {
    Log::Error("screen share failed: the screen could not be read");
    finish(false);
    return;
  }
  std::string png;
  {
    std::ifstream in(file, std::ios::binary);
    png.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::error_code ec;
  fs::remove(file, ec);
  Platform::Facebook().Graph("POST", "me/photos", {FormPart{"image", png, "Screenshot.png", "image/png"}},
                             [finish](const FacebookSdk::GraphResult& r) {
                               if (!r.error.empty()) {
                                 Log::Error("screen share failed: " + r.error);
                                 finish(false);
                                 return;
                               }
                               Log::Info("screen share: uploaded");
                               finish(true);
                             });
}

// ---- remote configuration ----

int VuqScripts::GetNumberFromVName(const std::string& verName) {
  std::vector<std::string> parts;
  std::stringstream ss(verName);
  for (std::string p; std::getline(ss, p, '.');) parts.push_back(p);
  if (parts.size() < 3) return INT_MAX;
  std::string joined;
  for (int i = 0; i < 3; ++i) {
    const std::string& p = parts[i];
    if (p.empty() || !std::all_of(p.begin(), p.end(), [](char c) { return c >= '0' && c <= '9'; })) return INT_MAX;
    joined += p.size() == 1 ? "0" + p : p;
  }
  long long value = 0;
  for (char c : joined) {
    value = value * 10 + (c - '0');
    if (value > INT_MAX) return INT_MAX;
  }
  return static_cast<int>(value);
}

namespace {
// The first string of result.<group>.<list>, when there is one.
void FirstId(const Json& result, const char* group, const char* list, std::string& into) {
  if (!result.contains(group) || !result[group].is_object()) return;
  const Json& g = result[group];
  if (!g.contains(list) || !g[list].is_array() || g[list].empty() || !g[list][0].is_string()) return;
  into = g[list][0].get<std::string>();
}
bool IntMember(const Json& obj, const char* name, int& into) {
  if (!obj.is_object() || !obj.contains(name) || !obj[name].is_number_integer()) return false;
  long long v = obj[name].get<long long>();
  into = static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
  return true;
}
}  // namespace

bool VuqScripts::ApplyConfig(const std::string& replyText) {
  Json j = Json::parse(replyText, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Log::Error("remote configuration: the reply is not a JSON object");
    return false;
  }
  const bool success = j.contains("message") && j["message"].is_string() && j["message"] == "success";
  if (success) {
    const Json result = (j.contains("result") && j["result"].is_object()) ? j["result"] : Json::object();
    if (result.contains("adNetworkOrder") && result["adNetworkOrder"].is_array())
      for (const Json& code : result["adNetworkOrder"]) {
        if (!code.is_number_integer()) continue;  // only whole numbers name a network
        long long c = code.get<long long>();
        if (c < INT_MIN || c > INT_MAX) continue;
        VuqData::lstAdNetworkOrder.push_back(static_cast<int>(c));
        VuqData::lstVideo.push_back(static_cast<int>(c));
        if (c != 2) VuqData::lstBannerAds.push_back(static_cast<int>(c));
      }
    FirstId(result, "admobIds", "banners", VuqKeyID::admobBannerID);
    FirstId(result, "admobIds", "interstitials", VuqKeyID::admobInterID);
    FirstId(result, "admobIds", "rewardedVideos", VuqKeyID::admobVideoID);
    FirstId(result, "fbAdIds", "banners", VuqKeyID::fbBannerID);
    FirstId(result, "fbAdIds", "interstitials", VuqKeyID::fbInterID);
    FirstId(result, "fbAdIds", "rewardedVideos", VuqKeyID::fbVideoID);
    int percent = 0;
    if (IntMember(result, "houseBannerPercent", percent)) VuqData::houseBannerPercent = std::clamp(percent, 0, 100);
    if (IntMember(result, "houseInterstitialPercent", percent))
      VuqData::houseInterstitialPercent = std::clamp(percent, 0, 100);
    if (result.contains("tesmoIds") && !JsonText(result["tesmoIds"]).empty())
      VuqKeyID::tesmoID = result["tesmoIds"].dump();
    int latest = 0;
    latestVersion = IntMember(result, "latestVersion", latest) ? latest : 0;
    lastestVersionName =
        GetNumberFromVName((result.contains("latestVersionName") && result["latestVersionName"].is_string())
                               ? result["latestVersionName"].get<std::string>()
                               : "");
    configLoaded = true;
    // The extra block steers where the house banner sits: "up" in its position puts it at the top.
    if (result.contains("extraConfigs") && result["extraConfigs"].is_object()) {
      const Json& extra = result["extraConfigs"];
      VuqData::appConfig = extra.dump();
      if (extra.contains("adsPos") && extra["adsPos"].dump().find("up") != std::string::npos)
        VuqData::isShowBannerBottom = false;
    }
  }
  if (DeviceBridge::isAndroid && GetNumberFromVName(versionName) < lastestVersionName) {
    VuqUpdataGame update;
    const Json* extra = nullptr;
    if (j.contains("result") && j["result"].is_object() && j["result"].contains("extraConfigs") &&
        j["result"]["extraConfigs"].is_object())
      extra = &j["result"]["extraConfigs"];
    if (extra && extra->contains("forceUpdate") && (*extra)["forceUpdate"].is_boolean())
      update.forceUpdate = (*extra)["forceUpdate"].get<bool>();
    if (extra && extra->contains("updateMessage") && (*extra)["updateMessage"].is_string())
      update.updateMessage = (*extra)["updateMessage"].get<std::string>();
    if (OnCheckUpdateHandler.HasSubscribers()) OnCheckUpdateHandler.Raise(update);
  }
  return success;
}

void VuqScripts::CheckInternetConnection() { StartCoroutine(FetchConfig()); }

Coroutine VuqScripts::FetchConfig() {
  if (!DeviceBridge::networkReachable) {
    isHaveInternet = false;
    VuqData::appConfig = Resources::LoadText("appconfig.json").value_or("");
    co_return;
  }
  isHaveInternet = true;
  auto reply = std::make_shared<std::optional<WebResponse>>();
  VuqAdsBackend::Send(VuqAdsBackend::Kind::Config, "GET", VuqData::vuqGetAdsConfig, "/configs", "",
                      [reply](const WebResponse& r) { *reply = r; });
  while (!reply->has_value()) co_await NextFrame();
  // The transport's verdict is not the judge: a readable success reply is applied whatever its status.
  ApplyConfig((*reply)->body);
}

void VuqScripts::ReportAppInstall(const VuqAppInfo& appIF) {
  // The install report never carries the phone number or the device's hardware id.
  VuqAppInfo info = appIF;
  info.phone.clear();
  info.imei.clear();
  VuqAdsBackend::Send(VuqAdsBackend::Kind::Install, "POST", VuqData::vuqPostAppIntall, "/installs", info.ToJson(),
                      [](const WebResponse& r) {
                        if (const std::string why = VuqAdsBackend::Failure(r); !why.empty())
                          Log::Error("ReportAppInstall-Vuq-Fail: " + why);
                        else
                          Log::Info("ReportAppInstall-Vuq-Success: " + r.body);
                      });
}

TAVLO_OPERATION(VuqScripts, ShowMoreGame);
TAVLO_OPERATION(VuqScripts, ShowMyInterstitial);
TAVLO_OPERATION(VuqScripts, ShowBanner);
TAVLO_OPERATION(VuqScripts, HideBanner);
TAVLO_OPERATION(VuqScripts, ShowInterstitial);
TAVLO_OPERATION(VuqScripts, ShowVideoReward);
TAVLO_OPERATION(VuqScripts, ShowTesmoVideo);
TAVLO_OPERATION(VuqScripts, FbLogin);
TAVLO_OPERATION(VuqScripts, FbLogout);
TAVLO_OPERATION(VuqScripts, FbInviteFriend);
TAVLO_OPERATION(VuqScripts, FbShareNewFeed);
TAVLO_OPERATION(VuqScripts, ShareScreen);

}  // namespace tavlo
