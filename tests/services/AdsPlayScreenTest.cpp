// The advertising component against the real play-screen controller and hero.
#include <gtest/gtest.h>

#include "ServicesTestUtil.h"
#include "core/GameController.h"
#include "engine/core/Log.h"
#include "hero/TavloPlayerController.h"

namespace tavlo::test {
namespace {

// The tests here start the advertising component first and then add a play screen, so that the
// advert's close-down work meets a live controller.
class AdsPlayScreenTest : public ServicesTest {
 protected:
  // A play screen at its level end: the level-complete sequence has begun (no timer, no
  // background pause) and neither result panel shows yet.
  GameController* PlayScreenAtLevelEnd(bool walkingToCastle) {
    GameData::isCheckPoint = true;  // starts running, without the mission popup
    GameObject* hero = GameObject::Create("TavloPlayer");
    // This flag decides the result panel later: a hero on the way to the castle has completed the
    // level, any other has lost it unless the boss is dead.
    hero->AddComponent<TavloPlayerController>()->isMoveToCastle = walkingToCastle;
    GameObject* root = GameObject::Create("GameController");
    auto* play = root->AddComponent<GameController>();
    play->panelComplete = GameObject::Create("panelComplete", root);
    play->panelGameOver = GameObject::Create("panelGameOver", root);
    play->panelComplete->SetActive(false);
    play->panelGameOver->SetActive(false);
    // The controller has to start first. The level-end flag is set after this frame, so that
    // start-up cannot overwrite it.
    Frames(1);
    play->isShowGameComplete = true;
    return play;
  }
};

TEST_F(AdsPlayScreenTest, AShownInterstitialOpensTheRightResultPanelHalfASecondLater) {
  for (bool walkingToCastle : {true, false}) {
    SCOPED_TRACE(walkingToCastle ? "level complete" : "game over");
    Engine::Get().Reset();
    AdmobAds* ads = StartAds();
    GameController* play = PlayScreenAtLevelEnd(walkingToCastle);
    ASSERT_TRUE(ads->ShowIntertitial());
    // The two waits enclose the half second, which is 30 frames: nothing may be open after 27, and
    // the panel must be open after 33.
    Frames(27);  // 0.45 s
    EXPECT_FALSE(play->panelComplete->activeSelf());
    EXPECT_FALSE(play->panelGameOver->activeSelf());
    Frames(6);  // 0.55 s
    EXPECT_EQ(play->panelComplete->activeSelf(), walkingToCastle);
    EXPECT_EQ(play->panelGameOver->activeSelf(), !walkingToCastle);
    EXPECT_EQ(Time::timeScale, 1) << "the advert's background notice does not pause a finished level";
  }
}

TEST_F(AdsPlayScreenTest, ABossLevelWonWhileTheAdvertShowsOpensTheLevelCompletePanel) {
  AdmobAds* ads = StartAds();
  GameController* play = PlayScreenAtLevelEnd(false);
  // The hero is not walking to the castle, which alone would mean game over. The dead boss has to
  // outweigh that.
  play->isBossDie = true;
  ASSERT_TRUE(ads->ShowIntertitial());
  Frames(40);
  EXPECT_TRUE(play->panelComplete->activeSelf());
  EXPECT_FALSE(play->panelGameOver->activeSelf());
}

TEST_F(AdsPlayScreenTest, ARefusedInterstitialOpensNothingByItself) {
  AdmobAds* ads = StartAds();
  GameController* play = PlayScreenAtLevelEnd(true);
  // Ten seconds is within the 30-second pacing, so the advert is refused although one is loaded.
  ads->lastIntertitalShow = AdmobAds::NowUtcSeconds() - 10;
  EXPECT_FALSE(ads->ShowIntertitial());
  Frames(60);
  EXPECT_FALSE(play->panelComplete->activeSelf()) << "the caller opens its panel itself";
}

TEST_F(AdsPlayScreenTest, LeavingThePlayScreenWhileTheAdvertShowsOpensNothing) {
  AdmobAds* ads = StartAds();
  GameController* play = PlayScreenAtLevelEnd(true);
  ASSERT_TRUE(ads->ShowIntertitial());
  // Kept as a baseline, so that the last check shows whether the delayed opening logged an error
  // after its controller was gone.
  int errors = Log::errorCount;
  // The play controller goes; its panels are kept here to see that none of them opens.
  Ref<GameObject> complete = play->panelComplete;
  Ref<GameObject> gameOver = play->panelGameOver;
  // Both panels are children of the controller's object and would be destroyed with it. Detached,
  // they outlive it and can be inspected.
  complete->transform().SetParent(nullptr);
  gameOver->transform().SetParent(nullptr);
  Destroy(play->gameObject());
  Frames(60);
  // The panels have to exist still, otherwise their hidden state below would say nothing.
  ASSERT_TRUE(complete);
  ASSERT_TRUE(gameOver);
  EXPECT_FALSE(complete->activeSelf());
  EXPECT_FALSE(gameOver->activeSelf());
  EXPECT_EQ(Log::errorCount, errors);
}

}  // namespace
}  // namespace tavlo::test
