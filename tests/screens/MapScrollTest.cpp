// The level map: what its start clears, choosing a level (unlocked and locked), the power carry-over
// rule, the pages, the ways back to the menu, the video and the map music.
#include <ostream>

#include "core/EnemyJSon.h"
#include "core/GameData.h"
#include "core/GameUtils.h"
#include "core/SoundBase.h"
#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "screens/ButtonMenuFixture.h"
#include "screens/MapScroll.h"

namespace tavlo::test {
namespace {

// Looked up at each call, because opening a scene again replaces the component and a kept pointer
// would go stale.
MapScroll* Map() { return GameObject::FindObjectOfType<MapScroll>(); }

// Gives the free function AlphaOf a public way to the fixture's lookup.
class MapTest : public MenuTest {
 public:
  GameObject* FindPublic(const std::string& name) { return Find(name); }
};

// Returns -1 when the object or its Image is missing. No real alpha has that value, so the
// comparison fails instead of passing by chance.
float AlphaOf(MapTest& t, const std::string& name) {
  GameObject* g = t.FindPublic(name);
  auto* img = g ? g->GetComponent<Image>() : nullptr;
  return img ? img->color.a : -1;
}

// Each value is first set to something the map's start must change, so a field it forgets to reset
// fails its check.
TEST_F(MapTest, StartClearsWhatTheLastPlayLeftAndReadsTheMissionTable) {
  GameData::inSecretMap = true;
  GameData::maxX = GameData::minX = GameData::curMinX = 7;
  GameData::totalBonus = GameData::totalBrick = GameData::totalCoin = GameData::totalEnemy = 9;
  GameData::playerHasSheild = true;
  GameData::shootFireHasRespawn = true;
  GameData::hasUseRevival = true;
  GameData::countToShowAds = 3;
  GameData::isCheckPoint = true;
  GameData::canShowPopupMission = true;
  // A planted row that the mission table does not contain: if the start only added to the old
  // table, 999 would survive and the size would be 71.
  GameData::dicEnemy[999] = EnemyJSon{999, "x", 1, "y", 1};
  Time::timeScale = 0;
  OpenWithKept("mapMenu");
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_FALSE(GameData::inSecretMap);
  // Each of these was 7, and each of the four totals below was 9, so a single one left alone makes
  // its sum non-zero.
  EXPECT_EQ(GameData::maxX + GameData::minX + GameData::curMinX, 0);
  EXPECT_EQ(GameData::totalBonus + GameData::totalBrick + GameData::totalCoin + GameData::totalEnemy, 0);
  EXPECT_FALSE(GameData::playerHasSheild);
  EXPECT_FALSE(GameData::shootFireHasRespawn);
  EXPECT_FALSE(GameData::hasUseRevival);
  EXPECT_EQ(GameData::countToShowAds, 0);
  EXPECT_FALSE(GameData::isCheckPoint);
  EXPECT_FALSE(GameData::canShowPopupMission);
  EXPECT_EQ(GameData::dicEnemy.count(999), 0u) << "the table is read afresh";
  EXPECT_EQ(GameData::totalLevelMission, 70);
  EXPECT_EQ(GameData::dicEnemy.size(), 70u);
  EXPECT_TRUE(net().bannerVisible());
  EXPECT_FALSE(Shown("txtLoading"));
}

// Level 3 lies well below the stored highest level of 12, so the tap takes the unlocked path.
TEST_F(MapTest, ChoosingAnUnlockedLevelSetsTheRunAndLoadsThePlayScreen) {
  PlayerPrefs::SetInt(GameData::KEY_GAME_LEVEL, 12);
  SetCoins(321);
  OpenWithKept("mapMenu");
  // Set after the map has opened, so it is the tap that has to clear these values and not the
  // map's start.
  GameData::scores = 500;
  GameData::lose_count = 2;
  GameData::itemBombUse = GameData::itemMushUse = 1;
  GameData::totalCoinx2 = 9;
  GameData::hasDetectDragon = GameData::hasDetectDropMush = true;
  Tap("3");
  // The expected counts come from the table that the map's start has just read, so the test holds
  // when the mission data changes.
  const EnemyJSon* mission = EnemyJSon::ForLevel(3);
  ASSERT_NE(mission, nullptr);
  EXPECT_EQ(GameData::level, 3);
  EXPECT_EQ(GameData::totalM1, mission->quantityM1);
  EXPECT_EQ(GameData::totalM2, mission->quantityM2);
  EXPECT_EQ(GameData::typeMap, 6) << "level 3 is a spring map";
  EXPECT_EQ(GameData::typeUnderMap, 8) << "with a hidden area";
  EXPECT_EQ(GameData::scores, 0);
  EXPECT_EQ(GameData::lose_count, 0);
  EXPECT_EQ(GameData::itemBombUse + GameData::itemMushUse, 0);
  // The balance at the moment of choosing is kept as the run's starting point.
  EXPECT_EQ(GameData::startCoin, 321);
  EXPECT_EQ(GameData::totalCoinx2, 0);
  EXPECT_FALSE(GameData::hasDetectDragon || GameData::hasDetectDropMush);
  EXPECT_TRUE(GameData::canShowPopupMission);
  EXPECT_TRUE(Shown("txtLoading"));
  EXPECT_FALSE(Shown("MapPanel"));
  EXPECT_FALSE(Shown("ButtonBottom"));
  EXPECT_FALSE(net().bannerVisible());
  EXPECT_TRUE(HasButtonEvent("Button_SelectLevel-3"));
  // The level-start event goes out before the level is stored: the first one after start-up says 0.
  int firstStart = -1;
  // Only the first event is taken. The initial -1 tells "no such event" apart from an event that
  // carries level 0.
  for (auto& e : LocalAnalyticsSink::Instance().events())
    if (e.name == "level_start" && firstStart < 0) firstStart = e.params["level"].get<int>();
  EXPECT_EQ(firstStart, 0);
  // The choice only asks for the play scene; the loading text covers the map until the frames here
  // carry out the change.
  Frames(3);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "mainPlay");
}

// Level 11 is above the highest unlocked level, 3. The tap still clears the score and sets the map
// kind, but the chosen level, the mission counts and the banner stay as they were.
TEST_F(MapTest, ALockedLevelOnlyResetsTheTalliesAndSetsItsMapKind) {
  PlayerPrefs::SetInt(GameData::KEY_GAME_LEVEL, 3);
  OpenWithKept("mapMenu");
  GameData::level = 2;
  GameData::totalM1 = GameData::totalM2 = 4;
  GameData::scores = 50;
  Tap("11");
  EXPECT_EQ(GameData::level, 2);
  EXPECT_EQ(GameData::totalM1, 4);
  EXPECT_EQ(GameData::scores, 0);
  EXPECT_EQ(GameData::typeMap, 10) << "level 11 is a desert map, even locked";
  EXPECT_FALSE(GameData::canShowPopupMission);
  EXPECT_FALSE(Shown("txtLoading"));
  EXPECT_TRUE(net().bannerVisible());
  // As many frames as the unlocked case gives the play scene to load, so a wrongly requested load
  // would show here.
  Frames(3);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "mapMenu");
}

// Debug mode skips the unlock check and starts the level, but leaves the mission counts and the
// popup flag alone: totalM1 keeps its 4. The map kind is still set.
TEST_F(MapTest, InDebugAnyLevelStartsWithoutTheOtherSettings) {
  GameData::isDebugGame = true;
  OpenWithKept("mapMenu");
  GameData::totalM1 = 4;
  Map()->CallLoadMap(3);  // above the highest unlocked level (1)
  EXPECT_EQ(GameData::level, 3);
  EXPECT_EQ(GameData::totalM1, 4);
  EXPECT_FALSE(GameData::canShowPopupMission);
  EXPECT_EQ(GameData::typeMap, 6);
  Frames(3);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "mainPlay");
}

// The expected rule: the powers return when mapLevel is at most one above the reference level, or
// when hasBuyItem is set. The reference is curLevel, or levelComplete after a pause. With curLevel
// 5, level 6 is allowed and 7 is not; paused with levelComplete 2, level 3 is allowed and 4 is
// not, although both are below 5.
struct CarryCase {
  const char* name;
  int curLevel;
  int levelComplete;
  bool isPauseGame;
  bool hasBuyItem;
  int mapLevel;
  bool copied;  // the saved powers come back; otherwise all four flags are cleared
};
void PrintTo(const CarryCase& c, std::ostream* os) { *os << c.name; }

class CarryOver : public MapTest, public ::testing::WithParamInterface<CarryCase> {};

// The stored highest level is 70, so no case is stopped by a lock and only the carry-over rule
// decides.
TEST_P(CarryOver, SavedPowersComeBackOnlyForNearbyLevels) {
  const CarryCase& c = GetParam();
  PlayerPrefs::SetInt(GameData::KEY_GAME_LEVEL, 70);
  OpenWithKept("mapMenu");
  GameData::curLevel = c.curLevel;
  GameData::levelComplete = c.levelComplete;
  GameData::isPauseGame = c.isPauseGame;
  GameData::hasBuyItem = c.hasBuyItem;
  // The curHave flags are the saved powers and the player flags the live ones. They start as
  // opposites, so live powers can only come from the copy. When the rule refuses, the saved ones
  // are cleared too and cannot return at a later level.
  GameData::curHaveMush = true;
  GameData::curHaveShots = true;
  GameData::playerHasMush = false;
  GameData::playerCanShoot = false;
  // Called directly, so the target level's button need not be on the page that is showing.
  Map()->CallLoadMap(c.mapLevel);
  EXPECT_EQ(GameData::playerHasMush, c.copied);
  EXPECT_EQ(GameData::playerCanShoot, c.copied);
  EXPECT_EQ(GameData::curHaveMush, c.copied);
  EXPECT_EQ(GameData::curHaveShots, c.copied);
}

INSTANTIATE_TEST_SUITE_P(Table, CarryOver,
                         ::testing::Values(CarryCase{"TheNextLevel", 5, 0, false, false, 6, true},
                                           CarryCase{"AnEarlierLevel", 5, 0, false, false, 2, true},
                                           CarryCase{"TheSameLevel", 5, 0, false, false, 5, true},
                                           CarryCase{"TwoAhead", 5, 0, false, false, 7, false},
                                           CarryCase{"TwoAheadAfterAMenuPurchase", 5, 0, false, true, 7, true},
                                           // After a paused play the reference is the last finished level.
                                           CarryCase{"PausedNextAfterFinished", 5, 2, true, false, 3, true},
                                           CarryCase{"PausedTwoAheadOfFinished", 5, 2, true, false, 4, false},
                                           // Back to the menu sets curLevel to 1.
                                           CarryCase{"AfterTheMenuLevel2", 1, 0, false, false, 2, true},
                                           CarryCase{"AfterTheMenuLevel3", 1, 0, false, false, 3, false}),
                         [](const ::testing::TestParamInfo<CarryCase>& i) { return std::string(i.param.name); });

// Walks from the first page past both ends. The index stays between 0 and 4, and an arrow that
// leads nowhere is dimmed to an alpha of 0.2.
TEST_F(MapTest, PagesAndTheirArrows) {
  OpenWithKept("mapMenu");
  EXPECT_EQ(GameData::mapScrollIndex, 0);
  // A frame runs before each reading of the arrows, so their colours have caught up with the page.
  Frames(1);
  EXPECT_FLOAT_EQ(AlphaOf(*this, "ButtonBack"), 0.2f);
  EXPECT_FLOAT_EQ(AlphaOf(*this, "ButtonForward"), 1.f);
  Tap("ButtonBack");
  EXPECT_EQ(GameData::mapScrollIndex, 0) << "nothing before the first page";
  EXPECT_TRUE(Shown("1"));
  Tap("ButtonForward");
  Frames(1);
  EXPECT_EQ(GameData::mapScrollIndex, 1);
  EXPECT_FALSE(Shown("1"));
  EXPECT_TRUE(Shown("15"));
  EXPECT_FLOAT_EQ(AlphaOf(*this, "ButtonBack"), 1.f);
  // The sprite names count pages from one, the index from zero.
  EXPECT_EQ(Find("MapQuad")->GetComponent<Image>()->sprite->Name(), "map_page_2");
  // More taps than pages: from index 1, six steps would lead to 7, so the index has to stop at 4.
  for (int i = 0; i < 6; ++i) Tap("ButtonForward");
  Frames(1);
  EXPECT_EQ(GameData::mapScrollIndex, 4) << "the last page";
  EXPECT_TRUE(Shown("70"));
  EXPECT_FLOAT_EQ(AlphaOf(*this, "ButtonForward"), 0.2f);
  // The page is kept for the next visit.
  Open("mapMenu");
  EXPECT_EQ(GameData::mapScrollIndex, 4);
  // 57 is the first button of the fifth page: (57 - 1) / 14 = 4.
  EXPECT_TRUE(Shown("57"));
}

// Both ways lead to the main menu but differ in curLevel, which the carry-over rule uses. After
// the key it stays 5, so level 6 still gets the saved powers; after the button it is 1, and level
// 3 is already too far.
TEST_F(MapTest, TheBackKeyKeepsTheCurrentLevelAndTheBackButtonResetsIt) {
  OpenWithKept("mapMenu");
  GameData::curLevel = 5;
  std::vector<ScriptEvent> script;
  ASSERT_EQ(Input::ParseScript(std::to_string(Time::frameCount + 1) + " key Escape down\n", script), "");
  Input::SetScript(script);
  Frames(2);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "mainMenu");
  EXPECT_EQ(GameData::curLevel, 5);

  Open("mapMenu");
  Tap("CallBackToMenu");
  // Checked before any further frames are asked for: the reset belongs to the tap, not to the menu
  // that opens later.
  EXPECT_EQ(GameData::curLevel, 1);
  EXPECT_TRUE(HasButtonEvent("Button_BackToMenu"));
  Frames(2);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "mainMenu");
}

// Unlike the main menu's video, this one leaves the tally of video coins untouched as well as
// sending no events.
TEST_F(MapTest, AWatchedVideoGivesFiftyCoinsWithoutAnalytics) {
  SetCoins(5);
  OpenWithKept("mapMenu");
  Tap("CallShowVideo");
  ASSERT_TRUE(net().FinishVideo());
  ASSERT_TRUE(net().CloseAd());
  Frames(3);
  EXPECT_EQ(Coins(), 55);
  EXPECT_EQ(TextOf("txtResult"), MapScroll::kVideoReward);
  // Counts cannot be negative, so a sum of zero means that neither event was sent.
  EXPECT_EQ(EventCount("watch_rewarded_ads") + EventCount("earn_virtual_currency"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(GameData::KEY_COIN_ADD_REWARD), 0);
}

TEST_F(MapTest, WithoutAVideoTheNoticeShows) {
  net().SetOutcome(LocalAdsNetwork::Outcome::NoFill);
  OpenWithKept("mapMenu");
  Tap("CallShowVideo");
  // The map has a separate text object for this notice, while its reward message goes to
  // txtResult.
  EXPECT_TRUE(Shown("txtShowRewardedFailed"));
  EXPECT_EQ(TextOf("txtShowRewardedFailed"), MapScroll::kNoVideo);
  EXPECT_EQ(Coins(), 0);
}

// The switch is inverted: SetSound(1) silences the music and SetSound(0) lets it play. The level
// comes from the volume called sound, which is the music's volume.
TEST_F(MapTest, TheMapMusicFollowsTheMusicSwitch) {
  PlayerPrefs::SetFloat(GameData::KEY_VOLUME_SOUND, 0.3f);
  GameData::volumeSound = 0.3f;
  SoundBase::SetSound(1);
  OpenWithKept("mapMenu");
  AudioSource* music = Camera::main()->gameObject()->GetComponent<AudioSource>();
  ASSERT_NE(music, nullptr);
  EXPECT_FALSE(music->isPlaying()) << "music switched off";
  SoundBase::SetSound(0);
  Open("mapMenu");
  // Fetched again because opening the map builds a new camera; the earlier pointer belongs to the
  // scene that was left.
  music = Camera::main()->gameObject()->GetComponent<AudioSource>();
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FLOAT_EQ(music->volume(), 0.3f);
  // The shop silences it; closing the shop brings the volume back.
  Tap("CallShowShop");
  // The shop turns the volume to zero, so closing it has to put back the stored 0.3 and not full
  // volume.
  EXPECT_FLOAT_EQ(music->volume(), 0.f);
  EXPECT_FALSE(Shown("MapCanvas"));
  Tap("ClosePanelShop");
  EXPECT_FLOAT_EQ(music->volume(), 0.3f);
  EXPECT_TRUE(Shown("MapCanvas"));
  EXPECT_FALSE(Shown("ShopCanvas"));
}

// The panel and the banner take turns: opening one hides the other, and closing the panel brings
// the banner back.
TEST_F(MapTest, TheLeaderboardPanelTakesTheBannerAway) {
  OpenWithKept("mapMenu");
  Tap("ShowLeaderboard");
  EXPECT_TRUE(Shown("panelLeaderboard"));
  EXPECT_FALSE(net().bannerVisible());
  EXPECT_TRUE(HasButtonEvent("show_leaderBoard"));
  Tap("CloseLeaderboard");
  EXPECT_FALSE(Shown("panelLeaderboard"));
  EXPECT_TRUE(net().bannerVisible());
}

}  // namespace
}  // namespace tavlo::test
