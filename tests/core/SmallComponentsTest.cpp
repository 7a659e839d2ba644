// The small screen components that hide their own object.
#include "screens/FadeImage.h"
#include "screens/TextEff.h"
#include "tests/core/GameTestUtil.h"

namespace tavlo::test {
namespace {

class SmallComponents : public GameTest {};

TEST_F(SmallComponents, FadeImageHidesAfterItsGameTimeAndStopsWithTimeScaleZero) {
  auto* shown = GameObject::Create("splash");
  shown->AddComponent<FadeImage>();
  auto* frozen = GameObject::Create("notice");
  frozen->AddComponent<FadeImage>();
  Frames(100);  // 1.67 s
  EXPECT_TRUE(shown->activeSelf());
  Frames(10);  // 1.83 s
  EXPECT_FALSE(shown->activeSelf());
  EXPECT_FALSE(frozen->activeSelf());

  auto* paused = GameObject::Create("paused");
  paused->AddComponent<FadeImage>();
  Time::timeScale = 0;
  Frames(300);
  EXPECT_TRUE(paused->activeSelf());
  Time::timeScale = 1;
  Frames(110);
  EXPECT_FALSE(paused->activeSelf());
  // It ran once per start: switched on again, it stays.
  paused->SetActive(true);
  Frames(200);
  EXPECT_TRUE(paused->activeSelf());
}

TEST_F(SmallComponents, TextEffHidesWhenItsAnimationCallsIt) {
  auto* text = GameObject::Create("TextEff");
  text->AddComponent<TextEff>();
  Frames(1);
  EXPECT_TRUE(text->SendMessage("HideText"));
  EXPECT_FALSE(text->activeSelf());
}

}  // namespace
}  // namespace tavlo::test
