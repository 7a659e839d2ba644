#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServicesTestUtil.h"
#include "engine/core/SceneManager.h"

namespace tavlo::test {
namespace {

using Kind = LocalAdsNetwork::Kind;

// Records the app-pause notices and what the reward count was when this frame's late update ran.
class Probe : public ComponentOf<Probe> {
 public:
  std::vector<bool> pauses;
  // Points at a test's own counter. While it is null, LateUpdate() records nothing.
  const int* notices = nullptr;
  // Overwritten on each late update, so after the loop it holds the count as seen in the last
  // frame that ran. The value -1 means no reading was taken.
  int seenInLateUpdate = -1;
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
  void LateUpdate() override {
    if (notices) seenInLateUpdate = *notices;
  }
};

class AdmobAdsTest : public ServicesTest {};

TEST_F(AdmobAdsTest, StartInitialisesTheNetworkAndLoadsEveryAdvertWithNonPersonalisedRequests) {
  AdmobAds* ads = StartAds();
  EXPECT_EQ(AdmobAds::instance_.get(), ads);
  EXPECT_TRUE(ads->gameObject()->dontDestroyOnLoadFlag());
  EXPECT_EQ(net().appId(), TAVLO_ADS_APP_ID);
  EXPECT_EQ(net().LoadCount(Kind::Banner), 1);
  EXPECT_EQ(net().LoadCount(Kind::Interstitial), 1);
  EXPECT_EQ(net().LoadCount(Kind::Rewarded), 1);
  for (const auto& load : net().loads()) {
    // Asserted before extras[0] is read, since indexing an empty list is undefined.
    ASSERT_EQ(load.request.extras.size(), 1u);
    EXPECT_EQ(load.request.extras[0].first, "npa");
    EXPECT_EQ(load.request.extras[0].second, "1");
  }
  EXPECT_TRUE(ads->interstitial->IsLoaded());
  EXPECT_TRUE(ads->IsRewardedLoaded());
  EXPECT_TRUE(net().bannerVisible());  // a loaded banner shows until a screen hides it
}

TEST_F(AdmobAdsTest, TheDebugFlagSelectsTheNetworksTestIds) {
  // Has to be set before StartAds(), because the ids are chosen when the component starts.
  GameData::isDebugGame = true;
  StartAds();
  EXPECT_EQ(net().appId(), TAVLO_ADS_TEST_APP_ID);
  std::vector<std::string> units;
  for (const auto& load : net().loads()) units.push_back(load.adUnitId);
  // Comparing whole lists also fixes the order of the requests, banner, interstitial, rewarded,
  // and rules out a fourth one.
  EXPECT_EQ(units, (std::vector<std::string>{TAVLO_ADS_TEST_BANNER_ID, TAVLO_ADS_TEST_INTERSTITIAL_ID,
                                             TAVLO_ADS_TEST_REWARD_ID}));
}

TEST_F(AdmobAdsTest, ASecondComponentDestroysItsOwnObjectAndLeavesTheFirstInPlace) {
  AdmobAds* first = StartAds();
  int notices = 0;
  AdmobAds::OnRewardHandler.Add([&] { ++notices; });
  // The second component comes from a scene load, as it would when the player returns to a scene
  // that carries one. The first survives the load because its object is marked to persist.
  SceneManager::RegisterScene("adsLater", [] { GameObject::Create("AdmobAds")->AddComponent<AdmobAds>(); });
  SceneManager::LoadScene("adsLater");
  Frames(3);
  EXPECT_EQ(AdmobAds::instance_.get(), first);
  EXPECT_EQ(GameObject::FindObjectOfType<AdmobAds>(true), first);
  EXPECT_EQ(net().LoadCount(Kind::Banner), 1) << "the duplicate must not start";
  // The first keeps its subscribers and still delivers.
  first->ShowReward();
  // The video has to be open before it can be finished, so a frame runs between the request and
  // FinishVideo().
  Frames(1);
  net().FinishVideo();
  net().CloseAd();
  Frames(1);
  EXPECT_EQ(notices, 1);
}

TEST_F(AdmobAdsTest, BannerWishAndViewFollowShowAndHide) {
  auto* ads = GameObject::Create("AdmobAds")->AddComponent<AdmobAds>();
  // This frame starts the component, which asks for its banner. The banner arrives in a later
  // frame, so the HideBanner() below comes while it is still loading.
  Frames(1);
  ads->HideBanner();  // the play screen hides it before it has loaded
  Frames(1);
  EXPECT_FALSE(net().bannerVisible()) << "a banner hidden while loading stays hidden";
  ads->ShowBanner();
  EXPECT_TRUE(net().bannerVisible());
  ads->HideBanner();
  EXPECT_FALSE(ads->isShowBanner);
  EXPECT_FALSE(net().bannerVisible());
  ads->ShowBanner();
  EXPECT_TRUE(ads->isShowBanner);
  EXPECT_TRUE(net().bannerVisible());

  // Without a banner view only the wish changes.
  auto* bare = GameObject::Create("bare")->AddComponent<AdmobAds>();
  bare->ShowBanner();
  EXPECT_TRUE(bare->isShowBanner);
  bare->HideBanner();
  EXPECT_FALSE(bare->isShowBanner);
}

// The 30-second pacing of level-end interstitials, on the wall clock.
TEST_F(AdmobAdsTest, InterstitialPacingTable) {
  struct Case {
    const char* name;
    // The gap must be more than 30 seconds: 30 is still refused and 31 passes.
    int secondsSinceLast;  // < 0: none shown since start
    bool loaded;
    bool shown;
    bool newRequest;
  };
  const Case cases[] = {
      {"first since start", -1, true, true, false},    {"10 s after the last", 10, true, false, false},
      {"30 s after the last", 30, true, false, false}, {"31 s after the last", 31, true, true, false},
      {"31 s, none loaded", 31, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Get().Reset();
    // Set before StartAds(), which makes the first request. Changed later, it would not affect
    // that load.
    net().settings.fillInterstitial = c.loaded;
    AdmobAds* ads = StartAds();
    // Moves the last show into the past instead of waiting. A case with -1 keeps the value the
    // component starts with, which must not hold back the first advert.
    if (c.secondsSinceLast >= 0) ads->lastIntertitalShow = AdmobAds::NowUtcSeconds() - c.secondsSinceLast;
    int64_t before = ads->lastIntertitalShow;
    int requests = net().LoadCount(Kind::Interstitial);
    EXPECT_EQ(ads->ShowIntertitial(), c.shown);
    EXPECT_EQ(net().ShowCount(Kind::Interstitial), c.shown ? 1 : 0);
    // A new request is expected only when the advert was due but none was loaded. A refusal for
    // pacing leaves the loaded advert in place and asks for nothing.
    EXPECT_EQ(net().LoadCount(Kind::Interstitial), requests + (c.newRequest ? 1 : 0));
    // One second of slack, as the wall clock may tick over between the show and this check. A
    // refused show must leave the old time alone, or each refusal would push the next advert
    // further away.
    if (c.shown)
      EXPECT_GE(ads->lastIntertitalShow, AdmobAds::NowUtcSeconds() - 1);
    else
      EXPECT_EQ(ads->lastIntertitalShow, before);
  }
}

TEST_F(AdmobAdsTest, AShownAdvertActsAsTheAppGoingToTheBackgroundAndIsReloadedWhenClosed) {
  AdmobAds* ads = StartAds();
  auto* probe = GameObject::Create("probe")->AddComponent<Probe>();
  ASSERT_TRUE(ads->ShowIntertitial());
  EXPECT_TRUE(probe->pauses.empty()) << "the notice comes from the network, not from inside the caller";
  Frames(1);
  EXPECT_EQ(probe->pauses, std::vector<bool>{true});
  int requests = net().LoadCount(Kind::Interstitial);
  // The advert's full length in frames at 60 a second, plus one for the close to be noticed.
  Frames(static_cast<int>(net().settings.interstitialLength * 60) + 1);
  EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
  // The close asks for the next advert at once, but it is filled a frame later, hence the extra
  // frame before IsLoaded().
  EXPECT_EQ(net().LoadCount(Kind::Interstitial), requests + 1);
  Frames(1);
  EXPECT_TRUE(ads->interstitial->IsLoaded());
}

// When the reward notice arrives: at the end of the frame in which the video closed, only when the
// reward was earned while someone was subscribed, and only to those still subscribed then.
TEST_F(AdmobAdsTest, RewardNoticeTable) {
  enum class Viewer { WatchesToEnd, ClosesEarly };
  enum class Subscriber { Throughout, OnlyAfterReward, LeavesAtClose };
  struct Case {
    const char* name;
    Viewer viewer;
    Subscriber subscriber;
    int notices;
  };
  const Case cases[] = {
      {"earned", Viewer::WatchesToEnd, Subscriber::Throughout, 1},
      {"closed early", Viewer::ClosesEarly, Subscriber::Throughout, 0},
      {"earned while nobody listened", Viewer::WatchesToEnd, Subscriber::OnlyAfterReward, 0},
      {"subscriber left before the end of the frame", Viewer::WatchesToEnd, Subscriber::LeavesAtClose, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Get().Reset();
    net().settings.closeEarly = c.viewer == Viewer::ClosesEarly;
    AdmobAds* ads = StartAds();
    int notices = 0;
    int token = 0;
    // Called either before the video or from the reward event, depending on the case. The token is
    // kept so that the close handler can remove the same subscription.
    auto subscribe = [&] { token = AdmobAds::OnRewardHandler.Add([&] { ++notices; }); };
    if (c.subscriber != Subscriber::OnlyAfterReward) subscribe();
    auto* probe = GameObject::Create("probe")->AddComponent<Probe>();
    probe->notices = &notices;
    int closedFrame = 0;
    ads->reward->OnAdRewarded.Add([&](double, const std::string&) {
      // Subscribing here is already too late: whether anyone listened is decided when the reward
      // is earned.
      if (c.subscriber == Subscriber::OnlyAfterReward) subscribe();
    });
    ads->reward->OnAdClosed.Add([&] {
      closedFrame = Time::frameCount;
      // Leaves after the reward was earned but before the end of the frame, so a notice was due
      // and must still not reach this subscriber.
      if (c.subscriber == Subscriber::LeavesAtClose) AdmobAds::OnRewardHandler.Remove(token);
    });
    int requests = net().LoadCount(Kind::Rewarded);
    ASSERT_TRUE(ads->IsRewardedLoaded());
    ads->ShowReward();
    while (!closedFrame && Time::frameCount < 1000) Frames(1);
    // Zero means that the 1000-frame limit ended the wait before the video closed, so a hang shows
    // up as a failure.
    ASSERT_NE(closedFrame, 0);
    // The loop stops with the close frame, so this is the count in that frame's late update. It is
    // 0 even for the earned case, whose notice has to come later in the same frame.
    EXPECT_EQ(probe->seenInLateUpdate, 0) << "nothing before the end of the close frame";
    EXPECT_EQ(notices, c.notices);
    EXPECT_EQ(net().LoadCount(Kind::Rewarded), requests + 2) << "a new video is asked for at the close and after it";
    EXPECT_FALSE(ads->isFinishReward);
    Frames(2);
    EXPECT_EQ(notices, c.notices) << "no late notice";
    EXPECT_TRUE(ads->IsRewardedLoaded());
  }
}

TEST_F(AdmobAdsTest, RewardedAndClosedAtTheSameMomentStillNotifyAtTheEndOfTheNextFrame) {
  AdmobAds* ads = StartAds();
  int notices = 0;
  AdmobAds::OnRewardHandler.Add([&] { ++notices; });
  ads->ShowReward();
  Frames(1);
  // Both calls are made between frames, so the reward and the close arrive together with no frame
  // in between. The notice may not fire inside CloseAd() and must not get lost either.
  ASSERT_TRUE(net().FinishVideo());
  ASSERT_TRUE(net().CloseAd());
  EXPECT_EQ(notices, 0);
  Frames(1);
  EXPECT_EQ(notices, 1);
}

TEST_F(AdmobAdsTest, AfterAFailedRewardedLoadAskingForAVideoLoadsAgain) {
  net().settings.fillRewarded = false;
  AdmobAds* ads = StartAds();
  int requests = net().LoadCount(Kind::Rewarded);
  EXPECT_FALSE(ads->IsRewardedLoaded());
  // Asking whether a video is loaded also starts a load when there is none. The second question
  // finds that load still pending and adds no other.
  EXPECT_EQ(net().LoadCount(Kind::Rewarded), requests + 1);
  EXPECT_FALSE(ads->IsRewardedLoaded()) << "one request at a time";
  EXPECT_EQ(net().LoadCount(Kind::Rewarded), requests + 1);
  // The pending request is answered in the next frame, so it already gets the new setting and is
  // filled.
  net().settings.fillRewarded = true;
  Frames(1);
  EXPECT_TRUE(ads->IsRewardedLoaded());
}

TEST_F(AdmobAdsTest, ShowRewardWithoutAVideoOnlyAsksForOne) {
  net().settings.fillRewarded = false;
  AdmobAds* ads = StartAds();
  int requests = net().LoadCount(Kind::Rewarded);
  ads->ShowReward();
  EXPECT_EQ(net().LoadCount(Kind::Rewarded), requests + 1);
  EXPECT_EQ(net().ShowCount(Kind::Rewarded), 0);
}

}  // namespace
}  // namespace tavlo::test
