// The main menu: the settings panel and its stored volumes, the video reward, the shop's way in and
// out, the banner, play and the back key.
#include "core/GameData.h"
#include "engine/core/Input.h"
#include "engine/core/Resources.h"
#include "engine/ui/Slider.h"
#include "screens/ButtonMenu.h"
#include "screens/ButtonMenuFixture.h"
#include "services/VuqInitAds.h"
#include "services/VuqScripts.h"

namespace tavlo::test {
namespace {

// Null passes through: a missing object and an object without a Slider both give nullptr, so the
// caller has to check the result before using it.
Slider* SliderNamed(GameObject* g) { return g ? g->GetComponent<Slider>() : nullptr; }

// The first assertion proves that no sound volume is stored when the menu opens, so the 0.5 read
// at the end can only have been written by closing the panel. Neither slider is touched in
// between.
TEST_F(MenuTest, ClosingSettingsStoresBothSlidersEvenUnchanged) {
  OpenWithKept("mainMenu");
  ASSERT_FALSE(PlayerPrefs::HasKey(GameData::KEY_VOLUME_SOUND));
  Tap("ButtonSetting");
  EXPECT_TRUE(Shown("PanelSetting"));
  EXPECT_FALSE(Shown("MenuGUI"));
  Tap("ClosePanelSetting");
  EXPECT_FALSE(Shown("PanelSetting"));
  EXPECT_TRUE(Shown("MenuGUI"));
  // The default of -1 lies outside the volumes used here, so a key that was not written fails the
  // check instead of passing as a plausible volume.
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(GameData::KEY_VOLUME_SOUND, -1), 0.5f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(GameData::KEY_VOLUME_MUSIC, -1), 0.5f);
}

// KEY_VOLUME_SOUND, volumeSound and GetSound(true) belong to the music; KEY_VOLUME_MUSIC,
// volumeMusic and GetSound(false) belong to the effects. Different values for the two sliders make
// a swap visible: 0.25 and 0.75 on the way in, 0.1 and 0.9 on the way out.
TEST_F(MenuTest, TheMusicSliderIsStoredAsTheMusicVolumeAndTheEffectsSliderAsTheEffects) {
  PlayerPrefs::SetFloat(GameData::KEY_VOLUME_SOUND, 0.25f);
  PlayerPrefs::SetFloat(GameData::KEY_VOLUME_MUSIC, 0.75f);
  OpenWithKept("mainMenu");
  Slider* music = SliderNamed(Find("slSound"));
  Slider* effects = SliderNamed(Find("slMucis"));
  ASSERT_TRUE(music && effects);
  EXPECT_FLOAT_EQ(music->value(), 0.25f) << "the sliders start from the stored volumes";
  EXPECT_FLOAT_EQ(effects->value(), 0.75f);
  Tap("ButtonSetting");
  music->SetValue(0.1f);
  effects->SetValue(0.9f);
  Tap("ClosePanelSetting");
  EXPECT_FLOAT_EQ(GameData::volumeSound, 0.1f);
  EXPECT_FLOAT_EQ(GameData::volumeMusic, 0.9f);
  EXPECT_FLOAT_EQ(GameData::GetSound(true), 0.1f);
  EXPECT_FLOAT_EQ(GameData::GetSound(false), 0.9f);
}

// The balance goes from 10 to 60 and the stored tally of video coins from 100 to 150. The tally
// starts above zero to show that the reward is added to it and does not replace it.
TEST_F(MenuTest, AWatchedVideoGivesFiftyCoinsAndCountsThemAsVideoCoins) {
  SetCoins(10);
  PlayerPrefs::SetInt(GameData::KEY_COIN_ADD_REWARD, 100);
  OpenWithKept("mainMenu");
  Tap("CallShowVideo");
  ASSERT_TRUE(net().FinishVideo());
  ASSERT_TRUE(net().CloseAd());
  Frames(3);
  EXPECT_EQ(Coins(), 60);
  EXPECT_EQ(PlayerPrefs::GetInt(GameData::KEY_COIN_ADD_REWARD), 150);
  EXPECT_EQ(TextOf("txtCoin"), "60");
  EXPECT_EQ(TextOf("txtResult"), "Get 50 coins");
  // The sink may hold other events too, so each flag is set by a single event that matches on name
  // and parameters together. The earned event carries the new tally of 150, not the 50 coins of
  // this video.
  bool rewarded = false, earned = false;
  for (auto& e : LocalAnalyticsSink::Instance().events()) {
    rewarded |=
        e.name == "watch_rewarded_ads" && e.params["has_video"] == "True" && e.params["scenarios"] == "Add Coins";
    earned |= e.name == "earn_virtual_currency" && e.params["value"] == 150 && e.params["scenarios"] == "reward";
  }
  EXPECT_TRUE(rewarded);
  EXPECT_TRUE(earned);
}

TEST_F(MenuTest, WithoutAVideoTheMenuSaysSoAndGivesNothing) {
  // Set before the menu opens, so that it also covers a video requested while the menu starts.
  net().SetOutcome(LocalAdsNetwork::Outcome::NoFill);
  OpenWithKept("mainMenu");
  Tap("CallShowVideo");
  Frames(2);
  EXPECT_EQ(TextOf("txtResult"), ButtonMenu::kNoVideo);
  EXPECT_EQ(Coins(), 0);
}

// Disabling and enabling the menu must leave it subscribed exactly once. A lost subscription would
// leave txtResult without the expected message; a doubled one would send two watch_rewarded_ads
// events or pay kVideoCoins twice.
TEST_F(MenuTest, AMenuShownAgainStillHearsTheVideoRewardAndTheServiceFailureOnce) {
  KeptObjects();
  Ref<VuqScripts> vuq = Instantiate(Resources::Load(VuqInitAds::kServiceTemplate))->GetComponent<VuqScripts>();
  Open("mainMenu");
  auto* menu = GameObject::FindObjectOfType<ButtonMenu>();
  ASSERT_TRUE(menu && vuq);
  menu->SetEnabled(false);
  Frames(1);
  menu->SetEnabled(true);
  Frames(1);
  vuq->ShowVideoReward();  // no video network configured
  Frames(1);
  EXPECT_EQ(TextOf("txtResult"), "Network is not available");
  EXPECT_EQ(EventCount("watch_rewarded_ads"), 1);
  Tap("CallShowVideo");
  ASSERT_TRUE(net().FinishVideo());
  ASSERT_TRUE(net().CloseAd());
  Frames(3);
  EXPECT_EQ(Coins(), ButtonMenu::kVideoCoins);
  EXPECT_EQ(TextOf("txtResult"), ButtonMenu::kVideoReward);
}

TEST_F(MenuTest, TheBackKeyOverTheMoreGamesPanelOnlyClosesThePanel) {
  KeptObjects();
  // Made before the menu, as at launch: its canvas sees the key first.
  Ref<VuqScripts> vuq = Instantiate(Resources::Load(VuqInitAds::kServiceTemplate))->GetComponent<VuqScripts>();
  Open("mainMenu");
  Tap("ShowMoreGame");
  Frames(1);
  ASSERT_TRUE(vuq->gCanvasMoreGame->activeSelf());
  // Presses and releases Escape on the next two frames: at frame 10 the key goes down at 11 and up
  // at 12, and the three frames run past both. The release lets the second call count as a new
  // press. A failed ASSERT in here leaves only the lambda, not the test.
  auto back = [] {
    std::vector<ScriptEvent> script;
    const std::string f = std::to_string(Time::frameCount + 1), g = std::to_string(Time::frameCount + 2);
    ASSERT_EQ(Input::ParseScript(f + " key Escape down\n" + g + " key Escape up\n", script), "");
    Input::SetScript(script);
    Frames(3);
  };
  back();
  EXPECT_FALSE(vuq->gCanvasMoreGame->activeSelf());
  EXPECT_FALSE(Engine::Get().quitRequested);
  // With the panel gone, the same key now reaches the menu and quits.
  back();
  EXPECT_TRUE(Engine::Get().quitRequested);
}

TEST_F(MenuTest, TheShopHidesTheMenuButtonsAndItsCloseBringsThemBack) {
  OpenWithKept("mainMenu");
  EXPECT_TRUE(net().bannerVisible()) << "the menu shows the banner";
  Tap("CallShowShop");
  EXPECT_TRUE(Shown("ShopPanel"));
  EXPECT_FALSE(Shown("MenuGUI"));
  EXPECT_FALSE(net().bannerVisible()) << "the shop hides it";
  Tap("ClosePanelShop");
  EXPECT_FALSE(Shown("ShopPanel"));
  EXPECT_TRUE(Shown("MenuGUI"));
  EXPECT_TRUE(net().bannerVisible()) << "and puts it back";
  EXPECT_TRUE(HasButtonEvent("showShop"));
  EXPECT_TRUE(HasButtonEvent("closeShop"));
}

TEST_F(MenuTest, PlayOpensTheMapDirectlyAndTheBackKeyQuits) {
  OpenWithKept("mainMenu");
  Tap("ButtonPlay");
  EXPECT_TRUE(HasButtonEvent("Button_Play"));
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "mapMenu");

  // The menu is opened again because play has led to the map, where the back key returns to the
  // menu instead of quitting.
  Open("mainMenu");
  std::vector<ScriptEvent> script;
  // Only the press is scripted, so the quit has to come from the key going down and not from its
  // release.
  ASSERT_EQ(Input::ParseScript(std::to_string(Time::frameCount + 1) + " key Escape down\n", script), "");
  Input::SetScript(script);
  Frames(2);
  EXPECT_TRUE(Engine::Get().quitRequested);
}

}  // namespace
}  // namespace tavlo::test
