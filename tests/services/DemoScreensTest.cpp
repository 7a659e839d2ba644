// The developer screens open by name and act on the service object; the button-event pair; the
// secondary ad wrapper; and the main menu's "more games" and the shop's invite reaching the service
// layer in a headless run of the game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "TavloRun.h"
#include "VuqTestUtil.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "services/DemoEx.h"
#include "services/FBLogin.h"
#include "services/MyText.h"
#include "services/VuqAdmobAds.h"
#include "services/VuqButtonClick.h"
#include "services/VuqKeyID.h"
#include "services/VuqTesmoAds.h"

namespace tavlo {
namespace {

using test::VuqTest;

// Drives the developer scenes, the ad wrappers and a whole headless game, then reads the outcome
// from live objects or from the run's JSON report. The first three tests share the fixture's
// pattern: load a scene or create components, step Frames so that their updates and pending
// answers run, then check. The ad test also plays the network's part through net(), deciding when
// loads complete and when a video finishes and closes. The last test works from outside, with a
// tap script as input and the printed report as its only evidence.
TEST_F(VuqTest, TheDemoScreensOpenByNameAndTheDropDownDrivesTheServiceObject) {
  VuqScripts* vuq = MakeService();
  ASSERT_TRUE(SceneManager::LoadScene("vuqDemo"));
  Frames(2);
  auto* demo = GameObject::FindObjectOfType<DemoEx>();
  ASSERT_NE(demo, nullptr);
  VuqKeyID::textDisplay = "shown";
  Frames(1);
  EXPECT_EQ(demo->txtDisplay->text, "shown");
  struct Case {
    int index;
    std::function<bool()> happened;
  };
  // Panels are found by their position among the canvas's children, so reordering those children
  // breaks these cases.
  auto child = [vuq](int i) { return vuq->gCanvasMoreGame->transform().children()[i]->gameObject()->activeSelf(); };
  // The cases run in order on one scene and build on each other: 13 can only show that the banner
  // was hidden because 12 has just shown it. The conditions are lambdas so that they are evaluated
  // after the action, not when the list is built.
  for (const Case& c : std::vector<Case>{
           {11, [&] { return vuq->gCanvasMoreGame->activeSelf() && child(3); }},
           {14, [&] { return child(1); }},
           {12, [&] { return demo->gBanner->activeSelf(); }},
           {13, [&] { return !demo->gBanner->activeSelf(); }},
           {6, [&] { return LocalFacebookSdk::Instance().invites() == 1; }},
           {5, [&] { return LocalFacebookSdk::Instance().shares() == 1; }},
       }) {
    SCOPED_TRACE(c.index);
    // Setting the value only selects the entry; CallDropDownAction then acts on that selection.
    demo->dropDownMenu->SetValue(c.index);
    demo->CallDropDownAction();
    Frames(2);
    EXPECT_TRUE(c.happened());
  }
  ASSERT_TRUE(SceneManager::LoadScene("vuqButtonTest"));
  Frames(2);
  EXPECT_NE(GameObject::Find("MyClick"), nullptr);
}

TEST_F(VuqTest, TheButtonEventPairAppendsWhatItHearsAndSortsByDistance) {
  ASSERT_TRUE(SceneManager::LoadScene("vuqButtonTest"));
  Frames(2);
  auto* t = GameObject::FindObjectOfType<MyText>();
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->lstM.size(), 3u);
  EXPECT_EQ(t->lstM[0].g->name, "Enemy2");  // at 2, nearest
  EXPECT_EQ(t->lstM[2].g->name, "Enemy0");  // at 6
  GameObject::Find("MyClick")->GetComponent<VuqButtonClick>()->MyClick();
  EXPECT_EQ(t->text, "------------test Event_+_+_+_+_+_+_+_+_");
  // Enemy0 moves from 6 to 0.5, nearer than Enemy2 at 2, and a single frame is enough for the list
  // to be sorted again.
  GameObject::Find("Enemy0")->transform().SetPosition({0.5f, 0, 0});
  Frames(1);
  EXPECT_EQ(t->lstM[0].g->name, "Enemy0");
}

TEST_F(VuqTest, TheSecondAdWrapperHidesItsBannerAndShowsTheReward) {
  using K = LocalAdsNetwork::Kind;
  GameObject* g = GameObject::Create("VuqAdmobAds");
  auto* ads = g->AddComponent<Vuq::AdmobAds>();
  ads->txtDisplay = GameObject::Create("txt")->AddComponent<Text>();
  Frames(1);
  net().CompleteLoads();
  Frames(1);
  // A loaded banner stays hidden until ShowBanner asks for it.
  EXPECT_FALSE(net().bannerVisible());
  ads->ShowBanner(true);
  EXPECT_TRUE(net().bannerVisible());
  ads->CallShowVideo();
  Frames(1);
  // The video has to finish before the ad closes for this to be the rewarded path; the frames
  // afterwards let the text arrive.
  ASSERT_TRUE(net().FinishVideo());
  ASSERT_TRUE(net().CloseAd());
  Frames(2);
  EXPECT_EQ(ads->txtDisplay->text.rfind("User rewarded with: ", 0), 0u);
  EXPECT_NE(ads->txtDisplay->text.find(" ---- "), std::string::npos);
  // A failed interstitial load is not tried again before a close: nothing shows.
  Engine::Get().Reset();
  // The network keeps its own state apart from the engine, so both are reset before the second
  // wrapper is created. Otherwise the counts below would include the first half of the test.
  net().ResetState();
  net().settings.fillInterstitial = false;
  auto* again = GameObject::Create("VuqAdmobAds")->AddComponent<Vuq::AdmobAds>();
  Frames(1);
  net().CompleteLoads();
  // The count is taken after the failed load, so an equal count later means that asking to show
  // started no new load.
  const int loads = net().LoadCount(K::Interstitial);
  again->ShowInterestitial();
  Frames(2);
  EXPECT_EQ(net().ShowCount(K::Interstitial), 0);
  EXPECT_EQ(net().LoadCount(K::Interstitial), loads);
  // Copies in later scenes give way to the first.
  GameObject::Create("Second")->AddComponent<Vuq::AdmobAds>();
  GameObject::Create("T1")->AddComponent<VuqTesmoAds>();
  auto* t2 = GameObject::Create("T2")->AddComponent<VuqTesmoAds>();
  Frames(1);
  EXPECT_EQ(Vuq::AdmobAds::instance_.get(), again);
  // Only the later copy is ruled out here; the check does not say which object holds THIS.
  EXPECT_NE(VuqTesmoAds::THIS.get(), t2);
}

TEST(VuqRunner, MoreGamesAndTheShopsInviteReachTheServiceLayerInAHeadlessRun) {
  auto dir = std::filesystem::temp_directory_path() / ("tavlo-vuq-runner-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto input = dir / "taps.input";
  {
    std::ofstream f(input);
    // Each line gives a frame, an action and a target. The last tap is at frame 70 of 100, which
    // leaves 30 frames for its effects to reach the report.
    f
        << "20 tap ClaimButton\n30 tap ShowMoreGame\n40 tap CloseMoreGame\n50 tap CallShowShop\n70 tap "
           "BuyInviteFriend\n";  // the holiday gift may be up first
  }
  auto [code, out] = test::RunTavlo("--headless --report --scene mainMenu --frames 100 --data-dir " + dir.string() +
                                    " --input " + input.string());
  EXPECT_EQ(code, 0);
  Json report = Json::parse(out, nullptr, false);
  // The output must be pure JSON, so any stray text printed with the report fails here and is
  // shown in full.
  ASSERT_FALSE(report.is_discarded()) << out;
  ASSERT_TRUE(report.contains("services"));
  const Json& s = report["services"];
  EXPECT_EQ(s["moreGamesOpen"], false);  // closed again
  // The one impression counts as both sent and failed: sent counts attempts, not deliveries.
  EXPECT_EQ(s["reports"]["impression"]["sent"], 1);
  EXPECT_EQ(s["reports"]["impression"]["failed"], 1);  // no ads backend given
  EXPECT_EQ(s["facebook"]["invites"], 1);
  EXPECT_EQ(s["configLoaded"], false);
  EXPECT_EQ(report["scene"], "mainMenu");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tavlo
