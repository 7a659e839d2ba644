// The controls once the play has ended or is held: a dead hero stays dead whatever the keys do, no
// key acts on him while a panel holds the play, and a pause at the finish resumes the finish.
#include "LevelEndFixture.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/TavloAction.h"

namespace tavlo::test {
namespace {

using State = GameController::GAME_STATE;
using PlayerState = TavloPlayerController::PlayerState;

class ControlsAtTheEnd : public LevelEndPlay {
 protected:
  // A key pressed or let go (or the app sent to the background and back) in the next frame.
  static void Key(KeyCode k, bool down) { Send({Time::frameCount + 1, ScriptEvent::Kind::Key, k, down, "", {}, 1}); }
  static void App(bool paused) {
    Send({Time::frameCount + 1, ScriptEvent::Kind::App, KeyCode::None, paused, "", {}, 1});
  }
  static void Send(ScriptEvent e) {
    Input::SetScript({e});
    Frames(1);
  }
  // The hero standing on the ground well before the finish.
  static void Stand() {
    hero()->transform().SetPosition({8, 3, 0});
    Seconds(1);
    ASSERT_TRUE(hero()->grounded);
  }
};

TEST_F(ControlsAtTheEnd, ADeadHeroStaysDeadWhenTheHeldArrowIsLetGoOrPressedAgain) {
  for (bool timeOut : {true, false}) {
    SCOPED_TRACE(timeOut ? "the timer ran out" : "the hero died");
    SetUp();
    Open(1);
    Stand();
    Key(KeyCode::RightArrow, true);
    Seconds(0.5);
    ASSERT_GT(hero()->rig2d->velocity().x, 1.f);  // running right
    if (timeOut)
      gc()->totalTime = 0.5f;  // a quarter of a second of play left
    else
      hero()->playerDie->Die();
    Seconds(1.5);
    ASSERT_EQ(hero()->playerState, PlayerState::DIE);
    ASSERT_FALSE(Shown(gc()->gGameGUI));

    Key(KeyCode::RightArrow, false);
    Frames(3);
    EXPECT_EQ(hero()->playerState, PlayerState::DIE);
    EXPECT_FALSE(Shown(gc()->gGameGUI));
    Key(KeyCode::RightArrow, true);
    Seconds(1);
    Key(KeyCode::RightArrow, false);
    Frames(3);
    EXPECT_EQ(hero()->playerState, PlayerState::DIE);
    EXPECT_FALSE(Shown(gc()->gGameGUI));
    EXPECT_NE(gc()->gameState, State::RUNNING);
    TearDown();
  }
}

TEST_F(ControlsAtTheEnd, NoKeyActsOnTheHeroWhileThePausePanelIsUp) {
  Open(1);
  Stand();
  Key(KeyCode::DownArrow, true);
  Frames(5);
  ASSERT_TRUE(hero()->isSit);
  Tap("btnPause");
  ASSERT_TRUE(Shown(gc()->panelPause));
  const PlayerState paused = hero()->playerState;
  Key(KeyCode::DownArrow, false);
  Frames(3);
  EXPECT_EQ(hero()->playerState, paused);
  EXPECT_TRUE(hero()->isSit);
}

TEST_F(ControlsAtTheEnd, APauseDuringThePoleSlideOrTheCastleWalkResumesTheFinish) {
  for (bool walk : {false, true}) {
    SCOPED_TRACE(walk ? "the castle walk" : "the pole slide");
    SetUp();
    Open(1);
    // The background pause waits while the "GET READY" banner shows.
    ASSERT_TRUE(RunUntil([] { return !Shown(gc()->gPrepareStart); }));
    GameObject* foot = GameObject::FindWithTag("posGroundFinish");
    ASSERT_NE(foot, nullptr);
    const Vector3 pole = foot->transform().position();
    // High on the pole's left, running at it: a long slide follows.
    hero()->transform().SetPosition({pole.x - 1.5f, pole.y + 5, 0});
    Key(KeyCode::RightArrow, true);
    ASSERT_TRUE(RunUntil([] { return hero()->isCanEarnBonus; }, 300));
    Key(KeyCode::RightArrow, false);
    TavloAction* action = hero()->GetComponent<TavloAction>();
    if (walk)
      ASSERT_TRUE(RunUntil([&] { return action->moveFinish; }, 600));
    else
      ASSERT_FALSE(action->moveFinish);
    ASSERT_EQ(gc()->gameState, State::WIN);
    const float timeLeft = gc()->totalTime;
    const bool hud = Shown(gc()->gGameGUI);

    App(true);
    ASSERT_EQ(gc()->gameState, State::PAUSE);
    ASSERT_TRUE(Shown(gc()->panelPause));
    App(false);
    Tap("btnResume");
    Seconds(1);
    EXPECT_EQ(gc()->gameState, State::WIN);
    EXPECT_FLOAT_EQ(gc()->totalTime, timeLeft);
    EXPECT_EQ(Shown(gc()->gGameGUI), hud);
    TearDown();
  }
}

}  // namespace
}  // namespace tavlo::test
