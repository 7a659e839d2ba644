// Death on level 1 and what follows: the failure dialog, the revive offer a second later with its
// countdown, the revive for 500 coins or a rewarded video at the point behind the hero with the time
// that was left, once per level; the shop when coins are short; the time-out without an offer.
#include "LevelEndFixture.h"
#include "engine/core/Log.h"

namespace tavlo::test {
namespace {

// Level 1's revive markers stand at 30.5, 60.5, 100.5, 130.5 and 143.5, its checkpoint at 86.5.
constexpr float kBehind = 30.5f;
constexpr float kDeathX = 55;  // past the coin row at 44.5 to 51.5

class ReviveTest : public LevelEndPlay {};

TEST_F(ReviveTest, CoinsReviveAtThePointBehindWithTheTimeLeftAndOnlyOnce) {
  PlayerPrefs::SetInt(GameData::KEY_COINS, 620);
  Open();
  Seconds(4);
  DieAt(kDeathX);
  const int timeAtDeath = gc()->realTime;
  Frames(1);
  EXPECT_EQ(gc()->gameState, GameController::GAME_STATE::NORMAL);
  EXPECT_EQ(ui()->txtLevelFaile->text, "Level 1 failed!");
  EXPECT_EQ(ui()->txtDisPlay->text, "Level 1 failed!");
  EXPECT_FALSE(Shown(ui()->panelRevive)) << "the offer waits a second";
  Seconds(1);
  ASSERT_TRUE(Shown(ui()->panelRevive));
  EXPECT_FALSE(Shown(gc()->panelGameOver));
  EXPECT_EQ(ui()->txtTimeCountRevive->text, "10") << "nothing counted yet";
  Seconds(2);
  EXPECT_EQ(ui()->txtTimeCountRevive->text, "8");

  const int loads = SceneManager::sceneLoadCount();
  Tap("RevivalBuyCoins");
  EXPECT_EQ(GameData::GetCoin(), 120);
  ASSERT_TRUE(WaitForLoad(loads));
  EXPECT_EQ(SceneManager::sceneLoadCount(), loads + 1);

  // The revived screen: running at once, no popup, the time of death, at the point behind.
  ASSERT_TRUE(gc());
  EXPECT_TRUE(GameData::hasUseRevival);
  EXPECT_EQ(gc()->gameState, GameController::GAME_STATE::RUNNING);
  EXPECT_FALSE(Shown(gc()->panelPopupMission));
  EXPECT_NEAR(gc()->realTime, timeAtDeath, 1);
  EXPECT_NEAR(hero()->transform().position().x, kBehind, 0.01f);
  EXPECT_TRUE(GameData::lstRevival.empty());
  EXPECT_FLOAT_EQ(UIGameController::record.revivePoint->X, kBehind);
  EXPECT_EQ(UIGameController::record.coinsPaid, 500);

  // A second death in the level: no offer, the game-over panel (no advertising component here).
  DieAt(57);
  Seconds(1.1);
  EXPECT_FALSE(Shown(ui()->panelRevive));
  EXPECT_TRUE(Shown(gc()->panelGameOver));
  EXPECT_EQ(GameData::GetCoin(), 120);
  EXPECT_EQ(UIGameController::record.opened, (std::vector<std::string>{"revive", "gameOver"}));
}

TEST_F(ReviveTest, ShortOfCoinsTheShopOpensAndNothingIsSpent) {
  PlayerPrefs::SetInt(GameData::KEY_COINS, 499);
  Open();
  DieAt(kDeathX);
  Seconds(1.1);
  ASSERT_TRUE(Shown(ui()->panelRevive));
  const int loads = SceneManager::sceneLoadCount();
  Tap("RevivalBuyCoins");
  Frames(5);
  EXPECT_TRUE(Shown(gc()->gShopPanel));
  EXPECT_TRUE(ui()->checkShowShopRevive);
  EXPECT_EQ(GameData::GetCoin(), 499);
  EXPECT_FALSE(GameData::hasUseRevival);
  EXPECT_EQ(SceneManager::sceneLoadCount(), loads);
}

TEST_F(ReviveTest, TheCountdownGoesOnAtOneASecondAfterAShopVisitAndEndsInTheGameOverPanel) {
  Open();
  DieAt(kDeathX);
  Seconds(1.05);
  ASSERT_TRUE(Shown(ui()->panelRevive));
  Seconds(3);
  EXPECT_FLOAT_EQ(ui()->time, 7);
  Tap("RevivalBuyCoins");  // no coins: the shop, which stops the game's clock
  Seconds(5);
  EXPECT_FLOAT_EQ(ui()->time, 7) << "the count waits while the shop is open";
  gc()->CloseShopPanel();
  EXPECT_FALSE(ui()->checkShowShopRevive);
  Seconds(2.05);
  EXPECT_FLOAT_EQ(ui()->time, 5) << "one count, one a second";
  EXPECT_EQ(ui()->txtTimeCountRevive->text, "5");
  Seconds(5);
  EXPECT_FALSE(Shown(ui()->panelRevive));
  EXPECT_TRUE(Shown(gc()->panelGameOver));
  EXPECT_FALSE(ui()->countdownRunning());
}

TEST_F(ReviveTest, ClosingTheOfferStopsItsCountdown) {
  Open();
  DieAt(kDeathX);
  Seconds(1.05);
  Seconds(2);
  Tap("ClosePanelRevive");
  EXPECT_FALSE(Shown(ui()->panelRevive));
  EXPECT_TRUE(Shown(gc()->panelGameOver));
  const float left = ui()->time;
  Seconds(12);
  EXPECT_FLOAT_EQ(ui()->time, left) << "a closed offer counts no more";
  EXPECT_FALSE(ui()->countdownRunning());
}

TEST_F(ReviveTest, TheTimeOutGivesGameOverWithoutAnOffer) {
  PlayerPrefs::SetInt(GameData::KEY_COINS, 1000);
  Open();
  gc()->totalTime = 0.4f;
  Frames(30);
  EXPECT_TRUE(gc()->timeOutRaised());
  EXPECT_EQ(gc()->realTime, 0);
  Seconds(1.2);
  EXPECT_FALSE(Shown(ui()->panelRevive));
  EXPECT_TRUE(Shown(gc()->panelGameOver));
  EXPECT_EQ(gc()->gameState, GameController::GAME_STATE::NORMAL);
  EXPECT_FALSE(GameData::hasUseRevival);
  EXPECT_EQ(UIGameController::record.opened, std::vector<std::string>{"gameOver"});
}

TEST_F(ReviveTest, AVideoWatchedToTheEndRevivesWithoutCoinsAndTheCountWaitsWhileItShows) {
  PlayerPrefs::SetInt(GameData::KEY_COINS, 700);
  StartAds();
  Open();
  DieAt(kDeathX);
  Seconds(1.05);
  ASSERT_TRUE(Shown(ui()->panelRevive));
  const int loads = SceneManager::sceneLoadCount();
  Tap("Revival");
  Seconds(3);
  ASSERT_EQ(LocalAdsNetwork::Instance().showingKind(), LocalAdsNetwork::Kind::Rewarded);
  EXPECT_FLOAT_EQ(ui()->time, 10) << "the game's clock stands while the video covers it";
  ASSERT_TRUE(WaitForLoad(loads));
  EXPECT_TRUE(GameData::hasUseRevival);
  EXPECT_EQ(GameData::GetCoin(), 700);
  EXPECT_NEAR(hero()->transform().position().x, kBehind, 0.01f);
  EXPECT_EQ(UIGameController::record.revivedBy, std::vector<std::string>{"video"});
  EXPECT_EQ(LastEvent("watch_rewarded_ads")["scenarios"], "Revive");
}

TEST_F(ReviveTest, WithoutAVideoTheNoticeShowsOnTwoLinesFullyOpaque) {
  Open();  // no advertising component: no video is ever loaded
  DieAt(kDeathX);
  Seconds(1.05);
  Tap("Revival");
  Text* notice = ui()->txtShowRewardedFailed.get();
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->gameObject()->activeInHierarchy());
  EXPECT_EQ(notice->text, "Video is not available\nPlease try again!");
  EXPECT_FLOAT_EQ(notice->color.a, 1);
  EXPECT_TRUE(Shown(ui()->panelRevive)) << "nothing else changes";
  EXPECT_FALSE(GameData::hasUseRevival);
  Seconds(3);
  EXPECT_FALSE(notice->gameObject()->activeInHierarchy()) << "the notice fades away";
}

TEST_F(ReviveTest, ALevelWithoutRevivePointsRevivesAtItsStartAndPaysOnlyForARevive) {
  PlayerPrefs::SetInt(GameData::KEY_COINS, 1100);
  Open();
  ASSERT_TRUE(LoadRevivalPos::Instance);
  Destroy(LoadRevivalPos::Instance->gameObject());
  Frames(1);
  ASSERT_FALSE(LoadRevivalPos::Instance);
  DieAt(kDeathX);
  Seconds(1.05);
  const int loads = SceneManager::sceneLoadCount();
  // Two presses in one frame: one revive, one payment.
  gc()->RevivalBuyCoins();
  gc()->RevivalBuyCoins();
  EXPECT_EQ(GameData::GetCoin(), 600);
  ASSERT_TRUE(WaitForLoad(loads));
  EXPECT_NEAR(hero()->transform().position().x, 3.5f, 0.01f) << "level 1's start marker";
  EXPECT_EQ(GameData::GetCoin(), 600);
}

}  // namespace
}  // namespace tavlo::test
