// The hero's movement on a flat strip, steered by scripted keys and by the on-screen buttons.
#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "hero/HeroFixture.h"

namespace tavlo::test {
namespace {

class HeroMovement : public HeroWorld {
 protected:
  void SetUp() override {
    HeroWorld::SetUp();
    Ground(-20, 200);
  }
  // Highest the feet got over the next `frames` frames.
  float PeakFeet(int frames) {
    float top = Feet();
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      top = std::max(top, Feet());
    }
    return top;
  }
};

TEST_F(HeroMovement, RunningRightForTwoSecondsCoversTheRunSpeed) {
  Hero();
  Frames(30);  // settle on the ground
  const float x0 = Pos().x;
  const int start = Time::frameCount + 1;
  Keys(std::to_string(start) + " key Right down\n" + std::to_string(start + FramesFor(2)) + " key Right up\n");
  RunTo(start + FramesFor(2));
  const float covered = Pos().x - x0;
  // The speed is set from the frame after the press: 2 s less one frame at the run speed.
  EXPECT_NEAR(covered, hero->speed * (2.f - 1.f / 60.f), 0.06f);
  EXPECT_EQ(hero->speed, 3.f);
  EXPECT_EQ(GameData::playerSpeed, hero->speed);  // the hero's start hands its speed to the run state
  EXPECT_GT(hero->RootScaleX(), 0);
  // Letting go stops him dead and leaves the state NORMAL.
  Frames(2);
  EXPECT_NEAR(Vel().x, 0, 1e-4f);
  EXPECT_EQ(hero->playerState, TavloPlayerController::PlayerState::NORMAL);
  // Running left turns him round.
  Keys(std::to_string(Time::frameCount + 1) + " key Left down\n");
  Frames(10);
  EXPECT_LT(hero->RootScaleX(), 0);
  EXPECT_NEAR(Vel().x, -hero->speed, 1e-4f);
}

TEST_F(HeroMovement, HeldJumpRisesFarHigherThanATapAndAirPressesDoNothing) {
  struct Case {
    const char* what;
    int holdFrames;
    float low, high;
  };
  // Held: 10 u/s for 0.35 s, then the free rise; tapped: one frame of jump speed.
  for (Case c : {Case{"tap", 1, 1.3f, 1.9f}, Case{"held 0.35 s", 21, 4.5f, 5.4f}, Case{"held 1 s", 60, 4.5f, 5.4f}}) {
    SCOPED_TRACE(c.what);
    SetUp();
    Hero();
    Frames(30);
    const float ground = Feet();
    const int f = Time::frameCount + 1;
    Keys(std::to_string(f) + " key Space down\n" + std::to_string(f + c.holdFrames) + " key Space up\n");
    const float rise = PeakFeet(150) - ground;
    EXPECT_GT(rise, c.low);
    EXPECT_LT(rise, c.high);
    EXPECT_TRUE(hero->grounded);
    TearDown();
  }
  SetUp();
  Hero();
  Frames(30);
  int f = Time::frameCount + 1;
  Keys(std::to_string(f) + " key Space down\n" + std::to_string(f + 10) + " key Space up\n" + std::to_string(f + 30) +
       " key Space down\n" + std::to_string(f + 40) + " key Space up\n");
  // A second press in the air (frame f+30, still rising or falling) adds nothing: no double jump.
  RunTo(f + 29);
  const float vyBefore = Vel().y;
  Frames(2);
  EXPECT_LT(Vel().y, vyBefore + 0.01f);
  EXPECT_FALSE(hero->isJump);
}

TEST_F(HeroMovement, CrouchStopsTheRunAndOnlyCrouchesWhenStill) {
  using S = TavloPlayerController::PlayerState;
  Hero();
  Frames(30);
  // Crouching while running does not crouch; the run goes on.
  int f = Time::frameCount + 1;
  Keys(std::to_string(f) + " key Right down\n" + std::to_string(f + 20) + " key Down down\n");
  RunTo(f + 22);
  EXPECT_FALSE(hero->isSit);
  EXPECT_NE(hero->playerState, S::SIT_DOWN);
  EXPECT_NEAR(Vel().x, hero->speed, 1e-3f);
  // Once he stands still, the held crouch button crouches him.
  f = Time::frameCount + 1;
  Keys(std::to_string(f) + " key Right up\n");
  Frames(3);
  EXPECT_TRUE(hero->isSit);
  EXPECT_EQ(hero->playerState, S::SIT_DOWN);
  // A run order while crouched turns him to the pressed side and keeps him still.
  const float x = Pos().x;
  f = Time::frameCount + 1;
  Keys(std::to_string(f) + " key Left down\n");
  Frames(20);
  EXPECT_LT(hero->RootScaleX(), 0);
  EXPECT_NEAR(Pos().x, x, 1e-3f);
  EXPECT_EQ(hero->playerState, S::SIT_DOWN);
  // Jumping is refused while crouched; standing up gives NORMAL back.
  f = Time::frameCount + 1;
  Keys(std::to_string(f) + " key Left up\n" + std::to_string(f + 1) + " key Space down\n" + std::to_string(f + 3) +
       " key Space up\n" + std::to_string(f + 5) + " key Down up\n");
  Frames(4);
  EXPECT_FALSE(hero->isJump);
  Frames(4);
  EXPECT_FALSE(hero->isSit);
  EXPECT_EQ(hero->playerState, S::NORMAL);
}

TEST_F(HeroMovement, UnderwaterTheRunIsHalvedAndJumpSwimsEvenInTheWater) {
  GameData::inSecretMap = true;
  GameData::typeUnderMap = 2;
  Hero();
  Frames(30);
  EXPECT_FLOAT_EQ(hero->rig2d->gravityScale(), 0.5f);
  int f = Time::frameCount + 1;
  Keys(std::to_string(f) + " key Right down\n" + std::to_string(f + 30) + " key Space down\n" + std::to_string(f + 31) +
       " key Space up\n" + std::to_string(f + 50) + " key Space down\n");
  RunTo(f + 29);
  EXPECT_NEAR(Vel().x, hero->speed * 0.5f, 1e-3f);
  // The stroke sets 2 up; the frame's physics step (if any) has taken its gravity off already.
  const float swimGravity = 9.81f * 0.5f * 0.02f;
  RunTo(f + 30);
  EXPECT_NEAR(Vel().y, 2.f, swimGravity + 1e-3f);
  EXPECT_GT(Vel().y, 2.f - swimGravity - 1e-3f);
  RunTo(f + 49);
  ASSERT_FALSE(hero->grounded);
  EXPECT_LT(Vel().y, 1.5f);
  RunTo(f + 50);
  EXPECT_NEAR(Vel().y, 2.f, swimGravity + 1e-3f);  // a stroke in the water too
  EXPECT_TRUE(hero->anim->GetBool("hasSwim"));
}

TEST_F(HeroMovement, HoldingShootRunsHalfAsFastAgainWithOrWithoutFire) {
  Hero();
  Frames(30);
  int f = Time::frameCount + 1;
  Keys(std::to_string(f) + " key X down\n" + std::to_string(f + 1) + " key Right down\n" + std::to_string(f + 30) +
       " key X up\n");
  RunTo(f + 20);
  EXPECT_FLOAT_EQ(hero->speed, 1.5f * GameData::playerSpeed);
  EXPECT_NEAR(Vel().x, 4.5f, 1e-3f);
  RunTo(f + 32);
  EXPECT_FLOAT_EQ(hero->speed, GameData::playerSpeed);
  EXPECT_NEAR(Vel().x, 3.f, 1e-3f);
}

// The same timeline through the keyboard and through the on-screen buttons ends in the same place.
TEST_F(HeroMovement, KeyboardAndOnScreenButtonsGiveTheSameRun) {
  struct Step {
    const char* button;
    const char* key;
    int down, up;
  };
  const std::vector<Step> timeline = {
      {"right", "Right", 31, 120}, {"jump", "Space", 50, 62},  {"shoot", "X", 70, 90},      {"left", "Left", 100, 140},
      {"jump", "Space", 130, 131}, {"down", "Down", 150, 170}, {"right", "Right", 160, 200}};
  auto run = [&](bool keyboard) {
    SetUp();
    GameData::playerCanShoot = true;
    GameData::playerHasMush = true;
    Hero();
    std::string script;
    for (const Step& s : timeline) {
      if (keyboard) {
        script += std::to_string(s.down) + " key " + s.key + " down\n";
      } else {
        HoldButton(s.button, s.down, s.up);
      }
    }
    if (keyboard) {
      std::vector<std::pair<int, std::string>> lines;
      for (const Step& s : timeline) {
        lines.push_back({s.down, std::to_string(s.down) + " key " + s.key + " down\n"});
        lines.push_back({s.up, std::to_string(s.up) + " key " + s.key + " up\n"});
      }
      std::stable_sort(lines.begin(), lines.end(), [](auto& a, auto& b) { return a.first < b.first; });
      script.clear();
      for (auto& l : lines) script += l.second;
      Keys(script);
    }
    std::vector<Vector3> track;
    for (int i = 0; i < 240; ++i) {
      Frames(1);
      track.push_back(Pos());
    }
    TearDown();
    return track;
  };
  const auto byKeys = run(true);
  const auto byButtons = run(false);
  ASSERT_EQ(byKeys.size(), byButtons.size());
  for (size_t i = 0; i < byKeys.size(); ++i) {
    ASSERT_FLOAT_EQ(byKeys[i].x, byButtons[i].x) << "frame " << i + 1;
    ASSERT_FLOAT_EQ(byKeys[i].y, byButtons[i].y) << "frame " << i + 1;
  }
  EXPECT_GT(byKeys[118].x, 3.f);  // and it did move
}

// Both run buttons held: each acts every frame and the later one decides. Letting go of one runs its
// stop, and the one still held runs him again (in our frame the presses and releases come first, so
// it does so within the same frame).
TEST_F(HeroMovement, TwoRunButtonsHeldTheLastToActDecides) {
  Hero();
  Frames(30);
  const int f = Time::frameCount + 1;
  HoldButton("left", f);
  HoldButton("right", f + 5, f + 20);
  RunTo(f + 10);
  EXPECT_NEAR(Vel().x, hero->speed, 1e-3f);  // right runs after left
  EXPECT_GT(hero->RootScaleX(), 0);
  RunTo(f + 21);
  EXPECT_NEAR(Vel().x, -hero->speed, 1e-3f);
  EXPECT_LT(hero->RootScaleX(), 0);
  HoldButton("left", 0, f + 25);
  RunTo(f + 26);
  EXPECT_NEAR(Vel().x, 0, 1e-3f);
}

// The on-screen controls on a canvas, pressed with the mouse: the press, hold and release reach the
// buttons' components through the operations they are bound to.
TEST_F(HeroMovement, OnScreenButtonsWorkWithTheMouse) {
  Hero();
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<RectTransform>()->Stretch();
  TavloControllMove::CreateOnScreenControls(canvas);
  for (const char* name : {"ButtonLeft", "ButtonRight", "ButtonDown", "ButtonJump", "ButtonShoot"})
    ASSERT_NE(GameObject::Find(name), nullptr) << name;
  // Button centres in pixels, y down: right at (0.225 x 1280, 720 - 58), jump at 0.95 x 1280.
  const std::string right = "288 662", jump = "1216 662";
  Frames(30);
  const float x0 = Pos().x;
  const int f = Time::frameCount + 1;
  Keys(std::to_string(f) + " pointer down " + right + "\n" + std::to_string(f + 60) + " pointer up " + right + "\n" +
       std::to_string(f + 70) + " pointer down " + jump + "\n" + std::to_string(f + 80) + " pointer up " + jump + "\n");
  RunTo(f + 60);
  EXPECT_NEAR(Pos().x - x0, hero->speed * (1.f - 1.f / 60.f), 0.06f);
  RunTo(f + 75);
  EXPECT_GT(Vel().y, 5.f);  // the jump button lifts him
}

}  // namespace
}  // namespace tavlo::test
