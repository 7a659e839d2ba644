// The end of a level on the real play screen: the win (unlocking the next level the first time
// only), the level-complete panel with its stars and scores, the interstitial before it, double
// coins, and what next level, replay and back to the map reset.
#include "LevelEndFixture.h"
#include "core/EnemyJSon.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "screens/LevelComplete.h"

namespace tavlo::test {
namespace {

using State = GameController::GAME_STATE;

// Shared by the tests below to read the level-complete panel and to finish a level. The helpers
// reach everything through gc(), so Open() must have succeeded first.
class LevelEndTest : public LevelEndPlay {
 protected:
  // The level-complete panel's filler and its shown stars.
  static LevelComplete* Filler() { return gc()->panelComplete->GetComponent<LevelComplete>(); }
  static int StarsShown() {
    int n = 0;
    for (auto& s : Filler()->sprStars) n += s->gameObject()->activeSelf();
    return n;
  }
  // As the finish pole leaves the hero: walking to the castle on his own.
  static void FinishLevel() {
    hero()->isAutoMove = true;
    hero()->isMoveToCastle = true;
    gc()->SetNextLevel();
    // Written after SetNextLevel, which can leave the state at NORMAL when the level was won
    // before, as the last case of the first test shows; the other way round WIN could be lost.
    gc()->gameState = State::WIN;
  }
};

// Open() plays level 1 in every case and the case's level is then written over its numbers, so a
// win of level 12 is reckoned without its map.
TEST_F(LevelEndTest, AWinUnlocksTheNextLevelOnlyTheFirstTime) {
  struct Case {
    const char* what;
    int unlocked, level, left1, left2;
    // A first win moves only the unlocked level on: level 4 with 4 unlocked gives 5 while
    // GameData::level stays 4. Winning level 5 with 13 unlocked leaves 13 unlocked and sets
    // GameData::level to 13.
    int unlockedAfter, levelAfter;
    bool normal;
    // The first mission weighs 2 and the second 1: both give 3, the first alone 2, the second
    // alone 1, none 0. The panel's stars in the next test are counted otherwise.
    int star;  // the analytics star value, -1: no level_end sent
  };
  const Case cases[] = {
      {"level 12 for the first time, both missions", 12, 12, 0, 0, 13, 12, false, 3},
      {"first time, only the first mission", 4, 4, 0, 2, 5, 4, false, 2},
      {"first time, only the second mission", 4, 4, 3, 0, 5, 4, false, 1},
      {"first time, no mission", 4, 4, 3, 2, 5, 4, false, 0},
      {"level 5 again with 13 unlocked", 13, 5, 0, 0, 13, 13, true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // gtest has already run SetUp once before the body and runs TearDown once after it, so both
    // must bear being run twice in a row. Without this extra pair, a level_end sent by one case
    // would still be counted in the last one, which expects none.
    SetUp();
    Open();
    PlayerPrefs::SetInt(GameData::KEY_GAME_LEVEL, c.unlocked);
    gc()->curLevel = c.level;
    GameData::level = c.level;
    GameData::totalM1 = c.left1;
    GameData::totalM2 = c.left2;
    gc()->SetNextLevel();
    EXPECT_EQ(GameData::GetLevelUnlock(), c.unlockedAfter);
    EXPECT_EQ(GameData::level, c.levelAfter);
    EXPECT_EQ(GameData::levelComplete, c.level);
    EXPECT_EQ(gc()->gameState, c.normal ? State::NORMAL : State::RUNNING);
    if (c.star < 0) {
      EXPECT_EQ(EventCount("level_end"), 0);
      EXPECT_EQ(EventCount("level_up"), 0);
    } else {
      Json e = LastEvent("level_end");
      ASSERT_FALSE(e.is_null());
      EXPECT_EQ(e["star"], c.star);
      EXPECT_EQ(e["pass"], "True");
      EXPECT_EQ(EventCount("level_up"), 1);
    }
    TearDown();
  }
}

TEST_F(LevelEndTest, TheCompletePanelShowsTheStarsTheScoreAndTheBestAsAWholeNumber) {
  struct Case {
    const char* what;
    int left1, left2;
    bool finished;  // walked into the castle (or a boss level)
    // One star for finishing and one for each mission done: 1 + 1 + 1 = 3, and either mission
    // alone gives 2. An unfinished level shows none, even with both missions done.
    int stars;
  };
  const Case cases[] = {
      {"both missions", 0, 0, true, 3},
      {"the first only", 0, 2, true, 2},
      {"the second only", 3, 0, true, 2},
      {"none", 1, 2, true, 1},
      {"not finished: the panel is left alone", 0, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Open();
    // The stored best lies above the 1234 scored below, so it must survive the win. The panel cuts
    // it to 1500, where rounding would give 1501, while the store keeps 1500.75.
    GameData::SetScore(1500.75f, 1);
    GameData::scores = 1234;
    GameData::totalCoinx2 = 37;
    GameData::totalM1 = c.left1;
    GameData::totalM2 = c.left2;
    // Without this call the panel still opens, but LevelComplete does not fill it: no star shows
    // and the best reads 0 although 1500.75 is stored.
    if (c.finished) FinishLevel();
    gc()->ShowDialogLevelComplete();
    // No advertising component: the interstitial is refused and the panel opens in the same frame.
    EXPECT_TRUE(Shown(gc()->panelComplete));
    EXPECT_TRUE(gc()->isShowGameComplete);
    EXPECT_FALSE(ui()->btnPause->gameObject()->activeSelf());
    EXPECT_EQ(ui()->txtLevelComplete->text, "Level 1 Complete");
    EXPECT_EQ(ui()->txtCoinX2->text, "Coin: 37");
    EXPECT_TRUE(Shown(gc()->gButtonPlay));
    EXPECT_EQ(StarsShown(), c.stars);
    if (c.finished) {
      EXPECT_EQ(Filler()->txtScore->text, "1234");
      EXPECT_EQ(Filler()->txtHighScore->text, "HIGHSCORE: 1500");
      EXPECT_EQ(UIGameController::record.stars, c.stars);
    } else {
      EXPECT_EQ(Filler()->txtHighScore->text, "HIGHSCORE: 0");
      EXPECT_FALSE(UIGameController::record.levelCompleteFilled);
    }
    EXPECT_FLOAT_EQ(GameData::GetHighScore(1), 1500.75f) << "the best is kept";
    TearDown();
  }
}

TEST_F(LevelEndTest, ANewBestIsStoredAndTheLastLevelHasNoNextButton) {
  Open();
  GameData::scores = 2222;
  FinishLevel();
  // Changed only after FinishLevel, so the win itself is counted for level 1 and just the panel
  // works for level 70. The score is then stored under 70, the level the controller holds now.
  gc()->curLevel = 70;
  gc()->ShowDialogLevelComplete();
  EXPECT_FLOAT_EQ(GameData::GetHighScore(70), 2222);
  EXPECT_EQ(Filler()->txtHighScore->text, "HIGHSCORE: 2222");
  EXPECT_EQ(ui()->txtLevelComplete->text, "Level 70 Complete");
  EXPECT_FALSE(gc()->gButtonPlay->activeSelf());
  // The next button is hidden, so its handler is called directly to show that it refuses by
  // itself; ten frames would let a load happen.
  const int loads = SceneManager::sceneLoadCount();
  gc()->CallNextButton();
  Frames(10);
  EXPECT_EQ(SceneManager::sceneLoadCount(), loads) << "no level after the last";
}

TEST_F(LevelEndTest, AShownInterstitialOpensThePanelHalfASecondLater) {
  StartAds();
  Open();
  GameData::totalM1 = 0;  // the first mission done, the second not: two stars
  GameData::totalM2 = 3;
  FinishLevel();
  gc()->ShowDialogLevelComplete();
  EXPECT_EQ(LocalAdsNetwork::Instance().showingKind(), LocalAdsNetwork::Kind::Interstitial);
  EXPECT_FALSE(Shown(gc()->panelComplete));
  Seconds(0.55);
  EXPECT_TRUE(Shown(gc()->panelComplete));
  EXPECT_EQ(StarsShown(), 2);
  Frames(2);
  EXPECT_EQ(UIGameController::record.opened, std::vector<std::string>{"complete"});
}

TEST_F(LevelEndTest, DoubleCoinsPaysTheLevelsCoinsAgainOnce) {
  PlayerPrefs::SetInt(GameData::KEY_COINS, 100);
  AdmobAds* ads = StartAds();
  ads->lastIntertitalShow = AdmobAds::NowUtcSeconds();  // no interstitial this time
  Open();
  GameData::totalCoinx2 = 37;
  FinishLevel();
  gc()->ShowDialogLevelComplete();
  ASSERT_TRUE(Shown(gc()->panelComplete));
  Tap("gX2Coin");
  // The reward may come some frames after the tap, so the wait ends at the first change of the
  // balance, or fails after 600 frames.
  ASSERT_TRUE(RunUntil([] { return GameData::GetCoin() != 100; }, 60 * 10));
  Frames(2);
  // 100 stored plus the level's 37 gives 137. The label shows the 37 doubled, 74, while
  // GetCoinAddReward and totalCoinCollect hold the extra 37 alone.
  EXPECT_EQ(GameData::GetCoin(), 137);
  EXPECT_EQ(ui()->txtCoinX2->text, "Coin: 74");
  EXPECT_EQ(GameData::GetCoinAddReward(), 37);
  EXPECT_EQ(gc()->totalCoinCollect, 37);
  EXPECT_FALSE(gc()->gX2Coin->activeSelf());
  EXPECT_EQ(LastEvent("watch_rewarded_ads")["scenarios"], "X2 Coins");
  EXPECT_EQ(LastEvent("earn_virtual_currency")["value"], 37);
  // A further reward in the same level pays nothing more.
  AdmobAds::OnRewardHandler.Raise();
  EXPECT_EQ(GameData::GetCoin(), 137);
  EXPECT_EQ(GameData::GetCoinAddReward(), 37);
  EXPECT_EQ(UIGameController::record.doubleCoins, 37);
}

// What each result button leaves in the run state, by the situation it is pressed in.
TEST_F(LevelEndTest, ReplayNextAndMapResetTheFieldsOfTheirPath) {
  enum class Situation { Paused, Dead, DeadAfterCheckpoint, Completed, BossDead };
  enum class Press { Replay, Next, Map };
  struct Case {
    const char* what;
    Situation situation;
    Press press;
    float scores;      // expected after the press
    int missionLeft1;  // -1: the table's quantity for the level expected after the press
    bool checkPoint;
    // Whether the hero is still big afterwards: in this table only a finished level or a dead boss
    // keeps it, a pause or a death loses it.
    bool mush;
    int level;
    const char* scene;
  };
  const Case cases[] = {
      {"replay from the pause panel", Situation::Paused, Press::Replay, 0, -1, false, false, 1, "mainPlay"},
      {"replay after a death", Situation::Dead, Press::Replay, 0, -1, false, false, 1, "mainPlay"},
      // The checkpoint's counters come back; the score is the one shown (the HUD's copy follows it).
      {"replay after a death past the checkpoint", Situation::DeadAfterCheckpoint, Press::Replay, 900, 1, true, false,
       1, "mainPlay"},
      {"replay after the finish", Situation::Completed, Press::Replay, 0, -1, false, true, 1, "mainPlay"},
      {"replay after the boss died", Situation::BossDead, Press::Replay, 0, -1, false, true, 1, "mainPlay"},
      {"next level after the finish", Situation::Completed, Press::Next, 0, -1, false, true, 2, "mainPlay"},
      {"map after the finish", Situation::Completed, Press::Map, 900, 4, false, true, 1, "mapMenu"},
      {"map after a death", Situation::Dead, Press::Map, 900, 4, false, false, 1, "mapMenu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Open();
    GameData::scores = 900;
    GameData::totalM1 = 4;
    GameData::totalM2 = 4;
    GameData::playerHasMush = true;
    GameData::curHaveMush = true;
    GameData::hasUseRevival = true;
    GameData::isCheckPoint = false;
    switch (c.situation) {
      case Situation::Paused:
        gc()->CallPauseEvent();
        break;
      case Situation::Dead:
        DieAt(55);
        break;
      case Situation::DeadAfterCheckpoint:
        GameData::isCheckPoint = true;
        // The checkpoint's copy differs from the running count of 4, so finding 1 after the replay
        // proves that the copy was restored.
        GameData::curM1 = 1;
        GameData::curM2 = 2;
        DieAt(95);
        break;
      case Situation::Completed:
        FinishLevel();
        break;
      case Situation::BossDead:
        gc()->isBossDie = true;
        break;
    }
    Frames(1);
    // Taken after the situation is set up and just before the press, so WaitForLoad and the
    // level_skip count see only what the button causes.
    const int loads = SceneManager::sceneLoadCount();
    LocalAnalyticsSink::Instance().Clear();
    switch (c.press) {
      case Press::Replay:
        gc()->CallReStartGame();
        break;
      case Press::Next:
        gc()->CallNextButton();
        break;
      case Press::Map:
        gc()->CallShowMapMenu();
        break;
    }
    const EnemyJSon* table = EnemyJSon::ForLevel(c.level);
    ASSERT_NE(table, nullptr);
    // Checked before another frame runs: the buttons reset these fields themselves, and the screen
    // loaded next may write them again.
    EXPECT_FLOAT_EQ(GameData::scores, c.scores);
    EXPECT_EQ(GameData::totalM1, c.missionLeft1 < 0 ? table->quantityM1 : c.missionLeft1);
    EXPECT_EQ(GameData::isCheckPoint, c.checkPoint);
    EXPECT_EQ(GameData::playerHasMush, c.mush);
    EXPECT_EQ(GameData::level, c.level);
    if (c.press == Press::Map) {
      EXPECT_EQ(GameData::curLevel, 1);
      EXPECT_EQ(EventCount("level_skip"), c.situation == Situation::Dead ? 0 : 1) << "no skip after a death";
      EXPECT_TRUE(GameData::hasUseRevival) << "kept until the map starts a level";
    } else {
      EXPECT_FALSE(GameData::hasUseRevival);
      EXPECT_EQ(GameData::totalCoinx2, 0);
    }
    ASSERT_TRUE(WaitForLoad(loads));
    EXPECT_EQ(SceneManager::GetActiveSceneName(), c.scene);
    TearDown();
  }
}

TEST_F(LevelEndTest, ASecondTapWhileTheScreenReloadsDoesNothing) {
  Open();
  FinishLevel();
  gc()->ShowDialogLevelComplete();
  const int loads = SceneManager::sceneLoadCount();
  // Tap() runs a single frame, enough to handle the press and move the level to 2 while the new
  // screen is still to come; the two taps after it fall into that gap.
  Tap("gButtonPlay");
  EXPECT_EQ(GameData::level, 2);
  Tap("CallShowMapMenu");  // the panel still shows while the next level loads
  Tap("CallReStartGame");
  ASSERT_TRUE(WaitForLoad(loads));
  Frames(30);
  EXPECT_EQ(SceneManager::sceneLoadCount(), loads + 1);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "mainPlay");
  EXPECT_EQ(GameData::level, 2);
  EXPECT_EQ(gc()->curLevel, 2);
  EXPECT_FALSE(GameData::isReplayClick) << "the replay tap was ignored";
}

}  // namespace
}  // namespace tavlo::test
