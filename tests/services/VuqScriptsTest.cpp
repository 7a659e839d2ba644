// The service object: the remote configuration as scripted replies give it, the ad choice, the
// ads-backend wire, and push messages.
#include <gtest/gtest.h>

#include <climits>
#include <thread>

#include "VuqTestUtil.h"
#include "engine/core/Input.h"
#include "engine/core/PlayerPrefs.h"
#include "services/FBLogin.h"
#include "services/GameItem.h"
#include "services/MoreGameController.h"
#include "services/VuqKeyID.h"
#include "services/VuqSysSDK.h"
#include "services/platform/LocalFacebookSdk.h"

namespace tavlo {
namespace {

using test::ScriptedServer;
using test::VuqTest;

const char* kConfigPath = "/api/v2/apps/0/configs";

// Each reply is fetched over a real connection from the scripted server. The message field decides
// whether a reply counts, not the HTTP status, and a reply that doesn't count leaves the lists,
// percentages and ids empty.
TEST_F(VuqTest, ConfigurationRepliesAreAppliedOnlyWhenReadableAndSuccessful) {
  struct Case {
    std::string what;
    int status;
    std::string body;
    // All three come from adNetworkOrder. The video list takes it whole, while the banner list
    // leaves out code 2, so 3, 2, 1 gives a banner list of 3, 1.
    std::vector<int> order, video, banner;
    int bannerPercent, interPercent;
    std::string admobBanner, tesmo;
    bool loaded;
  };
  const std::string good = R"({"message":"success","result":{"adNetworkOrder":[3,2,1],
      "admobIds":{"banners":["b0","b1"],"interstitials":["i0"],"rewardedVideos":["v0"]},
      "fbAdIds":{"banners":["fb0"]},"houseBannerPercent":40,"houseInterstitialPercent":7,
      "tesmoIds":"t-1","latestVersion":12,"latestVersionName":"1.2.3"}})";
  // In the mixed case only the true integers 1 and 3 survive from the list, 250 is cut to 100 and
  // -4 raised to 0, and ids of the wrong type stay empty, yet the configuration counts as loaded.
  // The expected tesmo id keeps its JSON quotes: the value is stored as JSON text, not as the bare
  // string.
  std::vector<Case> cases = {
      {"success", 200, good, {3, 2, 1}, {3, 2, 1}, {3, 1}, 40, 7, "b0", "\"t-1\"", true},
      {"a 500 with a success body still counts", 500, good, {3, 2, 1}, {3, 2, 1}, {3, 1}, 40, 7, "b0", "\"t-1\"", true},
      {"another message",
       200,
       R"({"message":"fail","result":{"adNetworkOrder":[1],"houseBannerPercent":50}})",
       {},
       {},
       {},
       0,
       0,
       "",
       "",
       false},
      {"not JSON", 200, "<html>oops</html>", {}, {}, {}, 0, 0, "", "", false},
      {"wrong types are skipped, percentages clamped",
       200,
       R"({"message":"success","result":{"adNetworkOrder":[1,"3",2.5,null,3],"houseBannerPercent":250,
           "houseInterstitialPercent":-4,"admobIds":{"banners":[7]},"tesmoIds":{"a":1}}})",
       {1, 3},
       {1, 3},
       {1, 3},
       100,
       0,
       "",
       "",
       true},
      {"result is not an object", 200, R"({"message":"success","result":[1,2]})", {}, {}, {}, 0, 0, "", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine::Get().Reset();
    // Replies append to the lists, so without this reset the codes of one case would show up in
    // the next.
    VuqData::ResetState();
    // Comes after the reset, so that the address is in place whatever the reset did to it. An
    // empty result means the address was accepted.
    ASSERT_EQ(VuqData::SetBackend(server.base()), "");
    // Drops the requests of earlier cases, because WaitRequests and the checks count from here.
    server.Forget();
    server.Script("GET", kConfigPath, {c.status, c.body});
    VuqScripts* vuq = MakeService();
    ASSERT_NE(vuq, nullptr);
    vuq->CheckInternetConnection();
    WaitRequests(1);
    EXPECT_EQ(VuqData::lstAdNetworkOrder, c.order);
    EXPECT_EQ(VuqData::lstVideo, c.video);
    EXPECT_EQ(VuqData::lstBannerAds, c.banner);
    EXPECT_EQ(VuqData::houseBannerPercent, c.bannerPercent);
    EXPECT_EQ(VuqData::houseInterstitialPercent, c.interPercent);
    EXPECT_EQ(VuqKeyID::admobBannerID, c.admobBanner);
    EXPECT_EQ(VuqKeyID::tesmoID, c.tesmo);
    EXPECT_EQ(VuqScripts::configLoaded, c.loaded);
    if (c.what == "success") {
      EXPECT_EQ(VuqKeyID::admobInterID, "i0");
      EXPECT_EQ(VuqKeyID::admobVideoID, "v0");
      EXPECT_EQ(VuqKeyID::fbBannerID, "fb0");
      EXPECT_EQ(vuq->latestVersion, 12);
      // The name 1.2.3 is joined as 1, 02 and 03, giving 10203.
      EXPECT_EQ(vuq->lastestVersionName, 10203);
      // A second fetch appends to the lists.
      vuq->CheckInternetConnection();
      // The count includes the first fetch of this case, so 2 means that the second one has
      // arrived.
      WaitRequests(2);
      EXPECT_EQ(VuqData::lstAdNetworkOrder, (std::vector<int>{3, 2, 1, 3, 2, 1}));
      EXPECT_EQ(VuqData::lstBannerAds, (std::vector<int>{3, 1, 3, 1}));
    }
  }
}

TEST_F(VuqTest, ConfigurationRequestCarriesTheIdentityHeadersAndNoBody) {
  server.Script("GET", kConfigPath, {200, R"({"message":"success"})"});
  VuqScripts* vuq = MakeService();
  vuq->CheckInternetConnection();
  WaitRequests(1);
  auto seen = server.requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "GET");
  EXPECT_EQ(seen[0].target, kConfigPath);
  EXPECT_EQ(seen[0].Header("pn"), VuqData::GamePackage);
  // The device id the game backend gets too, never an empty header.
  EXPECT_FALSE(VuqSysSDK::Instance().DeviceId().empty());
  EXPECT_EQ(seen[0].Header("d"), VuqSysSDK::Instance().DeviceId());
  // A GET has no body, so there is no type to declare.
  EXPECT_FALSE(seen[0].HasHeader("Content-Type"));
}

TEST_F(VuqTest, OfflineTheConfigurationComesFromTheAppResource) {
  // Set before the connection check, which picks between the network and the built-in resource.
  DeviceBridge::networkReachable = false;
  VuqScripts* vuq = MakeService();
  vuq->CheckInternetConnection();
  Frames(2);
  EXPECT_FALSE(vuq->isHaveInternet);
  // The fallback word makes a missing resource fail this comparison instead of letting two empty
  // texts match.
  EXPECT_EQ(VuqData::appConfig, Resources::LoadText("appconfig.json").value_or("missing"));
  EXPECT_FALSE(VuqData::appConfig.empty());
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(VuqTest, VersionNamesBecomeNumbersAndTheUpdateCheckRunsOnAndroidOnly) {
  struct V {
    std::string name;
    int number;
  };
  // The first three parts are joined as digits, the second and third padded to two places; this
  // isn't a weighted sum. That shows at 1.100.2, which becomes 1, 100, 02 and so 110002, where
  // 10000 + 10000 + 2 would be 20002. A fourth part is ignored. A missing part, a part that isn't
  // a number, or a result too large for an int gives INT_MAX.
  for (const V& v : std::vector<V>{{"1.2.3", 10203},
                                   {"1.12.3", 11203},
                                   {"2.10.15", 21015},
                                   {"1.2.3.9", 10203},
                                   {"1.100.2", 110002},
                                   {"1.2", INT_MAX},
                                   {"1.x.3", INT_MAX},
                                   {"", INT_MAX},
                                   {"99999.99999.99999", INT_MAX}})
    EXPECT_EQ(VuqScripts::GetNumberFromVName(v.name), v.number) << v.name;

  const std::string reply = R"({"message":"success","result":{"latestVersionName":"1.1.0",
      "extraConfigs":{"forceUpdate":true,"updateMessage":"please update"}}})";
  for (bool android : {false, true}) {
    SCOPED_TRACE(android ? "android" : "desktop");
    // With an earlier service object still registered, the new one would destroy itself and
    // MakeService would return null.
    VuqScripts::THIS = nullptr;
    DeviceBridge::isAndroid = android;
    VuqScripts* vuq = MakeService();
    // As numbers, 1.0.9 is 10009 and the offered 1.1.0 is 10100, so the reply announces a newer
    // version.
    vuq->versionName = "1.0.9";
    int raised = 0;
    VuqScripts::VuqUpdataGame got;
    vuq->OnCheckUpdateHandler.Add([&](const VuqScripts::VuqUpdataGame& u) {
      ++raised;
      got = u;
    });
    // Feeds the reply in directly, without a request, so the handler has run by the time of the
    // next line.
    vuq->ApplyConfig(reply);
    EXPECT_EQ(raised, android ? 1 : 0);
    if (android) {
      EXPECT_TRUE(got.forceUpdate);
      EXPECT_EQ(got.updateMessage, "please update");
      // The installed version is the latest: nothing to say.
      vuq->versionName = "1.1.0";
      vuq->ApplyConfig(reply);
      EXPECT_EQ(raised, 1);
    }
    // The object is gone only after a frame has run, and the next round needs a clean start.
    Destroy(vuq->gameObject());
    Frames(1);
  }
}

TEST_F(VuqTest, PercentDecodingAndTextLookup) {
  EXPECT_EQ(VuqData::GetURLFromRAW("a%20b%2Fc"), "a b/c");
  // Decoding is repeated on its own result: %2541 first becomes %41, and that becomes A.
  EXPECT_EQ(VuqData::GetURLFromRAW("%2541%41"), "AA");
  // A percent sign without two hex digits after it stays as it is, also at the very end of the
  // text.
  EXPECT_EQ(VuqData::GetURLFromRAW("50%zz and 7%"), "50%zz and 7%");
  // When several lines carry the key, the last one wins. A line without an equals sign, or no
  // matching line, gives an empty text.
  EXPECT_EQ(VuqData::GetStringFromText({"a=1", "key=first=x", "key=second"}, "key"), "second");
  EXPECT_EQ(VuqData::GetStringFromText({"key"}, "key"), "");
  EXPECT_EQ(VuqData::GetStringFromText({"other=1"}, "key"), "");
}

// ---- the ad choice ----

struct Choice {
  std::string what;
  std::function<void(VuqScripts&)> show;
  // Stands in for the random draw. The house ad shows when the draw is not above the percentage:
  // 99 against 99 shows it, while 1 against 0 and 50 against 0 don't.
  int draw;
  int bannerPercent, interPercent;
  // Network codes in the order they are tried. The middle list is written to lstAdNetworkOrder,
  // which ShowInterstitial reads.
  std::vector<int> bannerList, interList, videoList;
  bool sdkLoaded;                 // the SDK's banner / interstitial / video is there
  bool fbLoaded;                  // the other network's flags
  std::string failText;           // the fail event's text; empty: none
  int houseChild;                 // the house panel switched on (1 interstitial, 4 banner); -1 none
  LocalAdsNetwork::Kind sdkKind;  // what an SDK show would count
  bool sdkShown;
};

// Every case builds a new service object, loads or withholds the adverts, sets the lists,
// percentages and flags by hand, makes one show call and then compares everything that could have
// happened: fail events, house panels and SDK shows.
TEST_F(VuqTest, AdChoiceFollowsTheListsThePercentagesAndTheLoadedFlags) {
  using K = LocalAdsNetwork::Kind;
  auto banner = [](VuqScripts& v) { v.ShowBanner(); };
  auto inter = [](VuqScripts& v) { v.ShowInterstitial(); };
  auto video = [](VuqScripts& v) { v.ShowVideoReward(); };
  auto tesmo = [](VuqScripts& v) { v.ShowTesmoVideo(); };
  // Code 1 stands for the SDK and code 3 for the other network, with a fallback to the SDK when
  // that network has nothing. Failures aren't uniform: an empty list makes interstitials and
  // videos raise the fail event but still lets an SDK banner show, and an interstitial of code 1
  // that isn't loaded stays silent. The tesmo call is the odd one: a leading 1 fails even with an
  // SDK video ready, while another code plays that video.
  std::vector<Choice> cases = {
      {"banner: 0 percent never shows the house banner",
       banner,
       1,
       0,
       0,
       {},
       {},
       {},
       false,
       false,
       "",
       -1,
       K::Banner,
       false},
      {"banner: 99 percent always does", banner, 99, 99, 0, {1}, {}, {}, true, false, "", 4, K::Banner, false},
      {"banner: no list, SDK banner shown", banner, 50, 0, 0, {}, {}, {}, true, false, "", -1, K::Banner, true},
      {"banner: code 1 without any banner fails",
       banner,
       50,
       0,
       0,
       {1},
       {},
       {},
       false,
       false,
       "Banner ad is not available",
       -1,
       K::Banner,
       false},
      {"banner: code 3 falls back to the SDK", banner, 50, 0, 0, {3}, {}, {}, true, false, "", -1, K::Banner, true},
      {"banner: code 3 with the other network's banner",
       banner,
       50,
       0,
       0,
       {3},
       {},
       {},
       true,
       true,
       "",
       -1,
       K::Banner,
       false},
      {"banner: code 3 and nothing loaded fails",
       banner,
       50,
       0,
       0,
       {3},
       {},
       {},
       false,
       false,
       "Banner ad is not available",
       -1,
       K::Banner,
       false},
      {"banner: an unknown first code does nothing",
       banner,
       50,
       0,
       0,
       {2},
       {},
       {},
       false,
       false,
       "",
       -1,
       K::Banner,
       false},
      {"interstitial: 99 percent shows the house one",
       inter,
       99,
       0,
       99,
       {},
       {1},
       {},
       true,
       false,
       "",
       1,
       K::Interstitial,
       false},
      {"interstitial: empty list fails",
       inter,
       50,
       0,
       0,
       {},
       {},
       {},
       true,
       false,
       "Interstitial ad is not available",
       -1,
       K::Interstitial,
       false},
      {"interstitial: code 1 loaded", inter, 50, 0, 0, {}, {1}, {}, true, false, "", -1, K::Interstitial, true},
      {"interstitial: code 3 then 1", inter, 50, 0, 0, {}, {3, 1}, {}, true, false, "", -1, K::Interstitial, true},
      {"interstitial: code 3 alone", inter, 50, 0, 0, {}, {3}, {}, true, false, "", -1, K::Interstitial, false},
      {"interstitial: code 1 not loaded", inter, 50, 0, 0, {}, {1}, {}, false, false, "", -1, K::Interstitial, false},
      {"video: empty list",
       video,
       50,
       0,
       0,
       {},
       {},
       {},
       true,
       false,
       "Network is not available",
       -1,
       K::Rewarded,
       false},
      {"video: code 1 loaded", video, 50, 0, 0, {}, {}, {1}, true, false, "", -1, K::Rewarded, true},
      {"video: code 3 then 1", video, 50, 0, 0, {}, {}, {3, 1}, true, false, "", -1, K::Rewarded, true},
      {"video: code 3 with the other network's video",
       video,
       50,
       0,
       0,
       {},
       {},
       {3, 1},
       true,
       true,
       "",
       -1,
       K::Rewarded,
       false},
      {"tesmo: code 1 first",
       tesmo,
       50,
       0,
       0,
       {},
       {},
       {1},
       true,
       false,
       "Rewarded video is not available",
       -1,
       K::Rewarded,
       false},
      {"tesmo: another code, SDK video loaded", tesmo, 50, 0, 0, {}, {}, {3}, true, false, "", -1, K::Rewarded, true},
      {"tesmo: another code, nothing loaded",
       tesmo,
       50,
       0,
       0,
       {},
       {},
       {3},
       false,
       false,
       "Rewarded video is not available",
       -1,
       K::Rewarded,
       false},
  };
  for (const Choice& c : cases) {
    SCOPED_TRACE(c.what);
    Engine::Get().Reset();
    net().ResetState();
    VuqData::ResetState();
    if (!c.sdkLoaded) {
      // Must be set before the requests below, which are filled or refused according to these
      // settings.
      net().settings.fillBanner = net().settings.fillInterstitial = net().settings.fillRewarded = false;
    }
    VuqScripts* vuq = MakeService();
    ASSERT_NE(vuq, nullptr);
    vuq->RequestBanner();
    vuq->RequestAdmobInterestitial();
    vuq->RequestRewardBasedVideo();
    // Ends the pending loads so that the loaded flags are settled before the show call; the frame
    // after it lets the service take in the results.
    net().CompleteLoads();
    Frames(1);
    // A loaded banner may already be on screen, and the banner cases are judged by visibility, so
    // each one starts from a hidden banner.
    vuq->admobBannerView->Hide();
    // Written straight into the shared state after the service has started, which leaves the
    // configuration fetch out of this test.
    VuqData::houseBannerPercent = c.bannerPercent;
    VuqData::houseInterstitialPercent = c.interPercent;
    VuqData::lstBannerAds = c.bannerList;
    VuqData::lstAdNetworkOrder = c.interList;
    VuqData::lstVideo = c.videoList;
    vuq->fbBanner = vuq->isFbInLoaded = vuq->isFbVideoLoaded = c.fbLoaded;
    const int draw = c.draw;
    // Captures a copy, because drawPercent is static and outlives this pass of the loop.
    VuqScripts::drawPercent = [draw] { return draw; };
    std::vector<std::string> fails;
    vuq->OnVuqAdsLoadFailHandler.Add([&](VuqScripts::AD_TYPE, const std::string& m) { fails.push_back(m); });
    // Only the difference across the show call counts, so shows from the setup can't spoil the
    // result.
    const int before = net().ShowCount(c.sdkKind);
    c.show(*vuq);
    Frames(1);
    // Compares the whole list, so a second fail event or an unexpected one fails the case as well.
    EXPECT_EQ(fails, c.failText.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.failText});
    auto& children = vuq->gCanvasMoreGame->transform().children();
    // Both panels are checked in each case: the expected one must be on and the other off, and
    // with -1 both must be off.
    for (int i : {1, 4})
      EXPECT_EQ(children[i]->gameObject()->activeSelf(), i == c.houseChild)
          << "house child " << i << " " << children[i]->gameObject()->name;
    // A banner is a state on the screen, so it is checked by visibility; interstitials and videos
    // are single events and are counted.
    if (c.sdkKind == K::Banner)
      EXPECT_EQ(net().bannerVisible(), c.sdkShown);
    else
      EXPECT_EQ(net().ShowCount(c.sdkKind) - before, c.sdkShown ? 1 : 0);
    // The other failing banner case has code 3 in its list, and this log line belongs to code 1
    // alone.
    if (c.failText == "Banner ad is not available" && c.bannerList == std::vector<int>{1}) {
      EXPECT_TRUE(Logged("1-Failed to load ads banner"));
    }
    // The result is ignored on purpose, since many cases have no advert open to close.
    net().CloseAd();
  }
}

TEST_F(VuqTest, VideoRewardsReachTheBonusEventOnceAndOnlyWhenWatchedToTheEnd) {
  VuqScripts* vuq = MakeService();
  int bonus = 0;
  vuq->OnVuqBonusHandler.Add([&] { ++bonus; });
  vuq->RequestRewardBasedVideo();
  // A disable and enable attaches the handlers again: still one bonus per video.
  vuq->SetEnabled(false);
  vuq->SetEnabled(true);
  vuq->RequestRewardBasedVideo();
  // Three requests in all, to show that repeated requests don't multiply the bonus either.
  vuq->RequestRewardBasedVideo();
  net().CompleteLoads();
  VuqData::lstVideo = {1};
  // Taken after the loads are complete, so any rise seen later comes from the video being closed.
  const int loadsBefore = net().LoadCount(LocalAdsNetwork::Kind::Rewarded);
  vuq->ShowVideoReward();
  Frames(1);
  // The reward is earned by finishing and the advert then ends with the close, so the order of
  // these two calls matters.
  ASSERT_TRUE(net().FinishVideo());
  ASSERT_TRUE(net().CloseAd());
  // The bonus is checked only after the game loop has had frames in which to pass it on.
  Frames(2);
  EXPECT_EQ(bonus, 1);
  EXPECT_GT(net().LoadCount(LocalAdsNetwork::Kind::Rewarded), loadsBefore);

  // Closed before its end: no bonus, and still a new video is asked for.
  net().CompleteLoads();
  const int loadsAfter = net().LoadCount(LocalAdsNetwork::Kind::Rewarded);
  vuq->ShowVideoReward();
  Frames(1);
  // No FinishVideo before this close, which is the one difference from the first round.
  ASSERT_TRUE(net().CloseAd());
  Frames(2);
  EXPECT_EQ(bonus, 1);
  EXPECT_GT(net().LoadCount(LocalAdsNetwork::Kind::Rewarded), loadsAfter);
}

TEST_F(VuqTest, ASecondServiceObjectDestroysItselfAndKeepsTheConfiguration) {
  VuqScripts* first = MakeService();
  VuqData::lstAdNetworkOrder = {1};
  VuqData::lstVideo = {1};
  VuqData::lstBannerAds = {1};
  // The second object removes itself during creation, which the helper reports as null.
  VuqScripts* second = MakeService();
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(VuqScripts::THIS.get(), first);
  // Inactive objects are included in the search, so a copy that was merely switched off would be
  // noticed too.
  EXPECT_EQ(GameObject::FindObjectOfType<VuqScripts>(true), first);
  // The second start must not clear the shared lists, or a scene that brings its own copy would
  // lose the fetched configuration.
  EXPECT_EQ(VuqData::lstAdNetworkOrder, std::vector<int>{1});
  EXPECT_EQ(VuqData::lstVideo, std::vector<int>{1});
  EXPECT_EQ(VuqData::lstBannerAds, std::vector<int>{1});
}

TEST_F(VuqTest, TheServiceObjectStartsTheSocialSdkOnceAndActivatesTheApp) {
  LocalFacebookSdk& sdk = LocalFacebookSdk::Instance();
  ASSERT_FALSE(sdk.IsInitialized());
  // Starting values are kept because the checks are about differences, not about absolute counts.
  const int inits = sdk.initCalls(), activations = sdk.activations();
  MakeService();
  // The activation arrives with a frame, after the SDK has reported itself ready.
  Frames(1);
  EXPECT_EQ(sdk.initCalls() - inits, 1);
  EXPECT_EQ(sdk.activations() - activations, 1);
  // A later copy finds the SDK up: it only activates the app.
  EXPECT_EQ(MakeService(), nullptr);
  EXPECT_EQ(sdk.initCalls() - inits, 1);
  EXPECT_EQ(sdk.activations() - activations, 2);
}

TEST_F(VuqTest, MoreGamesOpensTheLandscapeListAndTheBackKeyClosesTheCanvas) {
  VuqScripts* vuq = MakeService();
  vuq->ShowMoreGame();
  Frames(1);
  auto& ch = vuq->gCanvasMoreGame->transform().children();
  EXPECT_TRUE(vuq->gCanvasMoreGame->activeSelf());
  // Child 2 is the portrait list and child 3 the landscape one; isPortrait, set further down,
  // picks between them.
  EXPECT_FALSE(ch[2]->gameObject()->activeSelf());
  EXPECT_TRUE(ch[3]->gameObject()->activeSelf());
  // Press and release are queued in separate frames, so the loop sees the key go down before it
  // comes up.
  Input::QueueKey(KeyCode::Escape, true);
  Frames(1);
  Input::QueueKey(KeyCode::Escape, false);
  Frames(1);
  EXPECT_FALSE(vuq->gCanvasMoreGame->activeSelf());
  // Closing switches off the list as well as the canvas, so the next opening can choose the other
  // orientation afresh.
  EXPECT_FALSE(ch[3]->gameObject()->activeSelf());
  VuqData::isPortrait = true;
  vuq->ShowMoreGame();
  Frames(1);
  EXPECT_TRUE(ch[2]->gameObject()->activeSelf());
}

// ---- the ads-backend wire ----

TEST_F(VuqTest, ReportsGoToTheGamesFolderWithTheirHeadersAndCompactAsciiBodies) {
  WebRequest r = VuqAdsBackend::BuildRequest("POST", VuqData::vuqPostAction, "/ads/click", "{}");
  // The address is built from the action's base, the app number 0 and the path of the report.
  EXPECT_EQ(r.url, server.base() + "/api/v2/apps/0/ads/click");
  ASSERT_EQ(r.headers.size(), 3u);
  EXPECT_EQ(r.headers[0].first, "pn");
  EXPECT_EQ(r.headers[1], (std::pair<std::string, std::string>{"d", VuqSysSDK::Instance().DeviceId()}));
  EXPECT_EQ(r.headers[2], (std::pair<std::string, std::string>{"Content-Type", "application/json"}));
  // Only pn and d are left: the content type goes with a body, and this request has none.
  EXPECT_EQ(VuqAdsBackend::BuildRequest("GET", VuqData::vuqGetAdsConfig, "/configs", "").headers.size(), 2u);

  EXPECT_EQ(DataParse{}.ToJson(), R"({"adIds":[]})");
  EXPECT_EQ((DataParse{std::vector<int>{12, 40}}.ToJson()), R"({"adIds":[12,40]})");
  // Each character outside ASCII becomes one question mark, however many bytes it takes: the ë and
  // the emoji give two marks together.
  EXPECT_EQ((FBPost{"Zoë😀", ""}.ToJson()), R"({"fbId":"Zo??","token":""})");
  VuqAppInfo info;
  // Set to show that it stays out of the text: the expected body below has no adId key.
  info.adId = 3;
  info.model = "Pixel ü";
  EXPECT_EQ(info.ToJson(), R"({"utmCampaign":"","utmSource":"","phone":"","imei":"","model":"Pixel ?",)"
                           R"("manufacturer":"","sdk":"","appVersion":"","utmMedium":""})");
}

TEST_F(VuqTest, TheMoreGamesListReportsAnImpressionEveryTimeItIsEnabled) {
  // An error status on purpose; the checks at the end depend on it.
  server.Script("POST", "/api/v2/apps/0/ads/impression", {500, "busy"});
  VuqScripts* vuq = MakeService();
  vuq->ShowMoreGame();
  // The first report has to arrive before the canvas is switched off, so that the two impressions
  // are told apart.
  WaitRequests(1);
  // The report is tied to the list being enabled, so the canvas must go off before the second call
  // can cause another one.
  vuq->gCanvasMoreGame->SetActive(false);
  vuq->ShowMoreGame();
  WaitRequests(2);
  auto seen = server.requests();
  ASSERT_EQ(seen.size(), 2u);
  for (auto& s : seen) {
    EXPECT_EQ(s.method, "POST");
    EXPECT_EQ(s.path, "/api/v2/apps/0/ads/impression");
    EXPECT_EQ(s.body, R"({"adIds":[]})");
    EXPECT_EQ(s.contentType, "application/json");
    EXPECT_EQ(s.Header("d"), VuqSysSDK::Instance().DeviceId());
  }
  // The status is not the backend's verdict on the report: logged as sent, counted as failed.
  EXPECT_TRUE(Logged("Success: busy"));
  // Each report raises the sent count, and the 500 raises the failed count too, so both reach 2.
  EXPECT_EQ(VuqAdsBackend::counter(VuqAdsBackend::Kind::Impression).sent, 2);
  EXPECT_EQ(VuqAdsBackend::counter(VuqAdsBackend::Kind::Impression).failed, 2);
}

TEST_F(VuqTest, AnInstallReportNeverCarriesThePhoneNumberOrHardwareId) {
  VuqScripts* vuq = MakeService();
  VuqAppInfo info;
  // Filled in by the caller, so the values are there to leak; the report has to drop them itself.
  info.phone = "+84123";
  info.imei = "3569";
  info.model = "desk";
  server.Script("POST", "/api/v2/apps/0/installs", {200, "ok"});
  vuq->ReportAppInstall(info);
  WaitRequests(1);
  auto seen = server.requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].path, "/api/v2/apps/0/installs");
  // Looks for the values, not the keys, since the body still names phone and imei with empty
  // texts.
  EXPECT_EQ(seen[0].body.find("+84123"), std::string::npos);
  EXPECT_EQ(seen[0].body.find("3569"), std::string::npos);
  EXPECT_NE(seen[0].body.find(R"("model":"desk")"), std::string::npos);
  EXPECT_TRUE(Logged("ReportAppInstall-Vuq-Success: ok"));
}

// Unlike the impression report of the list above, these two go by the status: 200 and 201 are
// logged as success, 404 and 500 as failure.
TEST_F(VuqTest, TheInstallAndLoginReportsCountARefusalByStatusAsAFailure) {
  struct Case {
    int status;
    bool success;
  };
  VuqScripts* vuq = MakeService();
  for (const Case& c : {Case{200, true}, Case{201, true}, Case{404, false}, Case{500, false}}) {
    SCOPED_TRACE(c.status);
    // Log lines and requests both pile up across cases, and an old line would satisfy a later
    // check.
    logLines.clear();
    server.Forget();
    server.Script("POST", "/api/v2/apps/0/installs", {c.status, "reply"});
    // The login report goes to the impression path, so that path needs the scripted status as
    // well.
    server.Script("POST", "/api/v2/apps/0/ads/impression", {c.status, "reply"});
    vuq->ReportAppInstall(VuqAppInfo{});
    FBLogin::SendFBLogin();
    WaitRequests(2);
    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(Logged("ReportAppInstall-Vuq-Success: "), c.success);
    EXPECT_EQ(Logged("ReportAppInstall-Vuq-Fail: status " + std::to_string(c.status)), !c.success);
    EXPECT_EQ(Logged("Success: reply"), c.success);
    EXPECT_EQ(Logged("Fail: status " + std::to_string(c.status)), !c.success);
  }
  // No answer at all: the transport's error.
  logLines.clear();
  // Nothing listens on this port, so the connection fails without any status to report.
  ASSERT_EQ(VuqData::SetBackend("http://127.0.0.1:" + std::to_string(test::ClosedPort())), "");
  vuq->ReportAppInstall(VuqAppInfo{});
  // The error comes back at a moment the test can't know, so it runs frames until the line appears
  // and gives up after 200.
  for (int i = 0; i < 200 && !Logged("ReportAppInstall-Vuq-Fail: "); ++i) Frames(1);
  EXPECT_TRUE(Logged("ReportAppInstall-Vuq-Fail: "));
  EXPECT_FALSE(Logged("ReportAppInstall-Vuq-Success: "));
}

TEST_F(VuqTest, TheAdsBackendIsHttpsOrThisMachine) {
  // SetBackend returns an error text, and an empty one means the address was taken.
  EXPECT_NE(VuqData::SetBackend("http://ads.example.com"), "");
  EXPECT_NE(VuqData::SetBackend("ftp://127.0.0.1"), "");
  EXPECT_EQ(VuqData::SetBackend("https://ads.example.com/"), "");
  // The closing slash of the given address is dropped before the path is added, so no double slash
  // appears.
  EXPECT_EQ(VuqData::vuqPostAction, "https://ads.example.com/api/v2/apps/");
  // Searching backwards from position 0 can match only at the very start, so this checks that the
  // built-in address begins with https.
  EXPECT_EQ(std::string(TAVLO_ADS_BACKEND_URL).rfind("https://", 0), 0u);
}

// ---- push messages ----

TEST_F(VuqTest, PushMessagesFromTheTopicAreStoredOnTheGameLoop) {
  VuqScripts* vuq = MakeService();
  Frames(1);
  EXPECT_EQ(LocalPushMessaging::Instance().topics(), std::vector<std::string>{"Main"});
  // Delivered from another thread, as a messaging service might do it. Joining first makes sure
  // that the message is already waiting when the next check finds nothing stored.
  std::thread sender([] {
    LocalPushMessaging::Instance().Deliver(PushMessage{"/topics/Main", {{"b", "2"}, {"a", "secret-value"}}});
  });
  sender.join();
  EXPECT_FALSE(PlayerPrefs::HasKey("MessageReceived"));  // nothing before the game loop takes it
  Frames(2);
  EXPECT_EQ(PlayerPrefs::GetInt("MessageReceived"), 1);
  // The entries keep the order they were sent in, b before a, and aren't sorted by key.
  EXPECT_EQ(PlayerPrefs::GetString("FBKEYDATA"), R"([{"key":"b","value":"2"},{"key":"a","value":"secret-value"}])");
  // Message contents may be private, so the value must not turn up in the log.
  EXPECT_FALSE(Logged("secret-value"));
  EXPECT_TRUE(VuqData::HaveMessage());
  // Reading takes the message away: both the flag and the stored data are gone afterwards.
  VuqData::ReadMessage();
  EXPECT_FALSE(VuqData::HaveMessage());
  EXPECT_EQ(VuqData::GetMessageData(), "");

  // No data: only the flag.
  VuqData::SetDataValue("kept");
  LocalPushMessaging::Instance().Deliver(PushMessage{"/topics/Main", {}});
  Frames(2);
  EXPECT_EQ(PlayerPrefs::GetInt("MessageReceived"), 1);
  EXPECT_EQ(VuqData::GetMessageData(), "kept");

  // Another sender, too many entries, too long a value: refused, nothing stored.
  PlayerPrefs::SetInt("MessageReceived", 18);
  std::vector<std::pair<std::string, std::string>> many;
  for (int i = 0; i < 40; ++i) many.emplace_back("k" + std::to_string(i), "v");
  // Each message breaks one rule: the first two have a wrong sender, the third has 40 entries and
  // the fourth a value of 5000 characters.
  for (PushMessage m :
       {PushMessage{"/topics/Other", {{"a", "b"}}}, PushMessage{"12345", {{"a", "b"}}},
        PushMessage{"/topics/Main", many}, PushMessage{"/topics/Main", {{"a", std::string(5000, 'x')}}}})
    LocalPushMessaging::Instance().Deliver(m);
  Frames(2);
  EXPECT_EQ(PlayerPrefs::GetInt("MessageReceived"), 18);
  EXPECT_EQ(VuqData::GetMessageData(), "kept");
  // The two accepted are the message with data and the empty one; the four refused are those of
  // the loop above.
  EXPECT_EQ(VuqScripts::pushAccepted, 2);
  EXPECT_EQ(VuqScripts::pushRefused, 4);

  // Gone: no more handling.
  Destroy(vuq->gameObject());
  // Runs the destruction through before the next message is delivered.
  Frames(1);
  LocalPushMessaging::Instance().Deliver(PushMessage{"/topics/Main", {{"a", "b"}}});
  Frames(2);
  // This message is valid in sender and size, so only the missing service object keeps the 18 in
  // place.
  EXPECT_EQ(PlayerPrefs::GetInt("MessageReceived"), 18);
}

TEST_F(VuqTest, NoPushSubscriptionWithoutPlayServices) {
  DeviceBridge::isAndroid = true;
  // Set before the service is created, since subscribing to the topic is part of its start. On
  // Android this status, which isn't zero, prevents it.
  DeviceBridge::playServicesStatus = 1;
  MakeService();
  Frames(1);
  EXPECT_TRUE(LocalPushMessaging::Instance().topics().empty());
  // Even a message that is delivered anyway must leave no trace, because nothing was set up to
  // receive it.
  LocalPushMessaging::Instance().Deliver(PushMessage{"/topics/Main", {{"a", "b"}}});
  Frames(2);
  EXPECT_FALSE(PlayerPrefs::HasKey("MessageReceived"));
}

}  // namespace
}  // namespace tavlo
