// The UI: taps by name, modal panels, pointer phases, toggle, slider, fill, drop-down, scroll view.
#include "PresentTestUtil.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"

namespace tavlo::test {

// Drives the UI toolkit as a player would and checks what the controls report. Tests hang widgets
// on a canvas that the fixture makes anew, then send input through a script stamped with frame
// numbers and played by Frames, or call UISystem directly. Stamps are offsets from
// Time::frameCount, so it must be read before the frames run. Script pixels count from the top
// left with y down, while widget positions are offsets from the centre of a 1280x720 view with y
// up. This component gives the first test a method to bind by name.
class MenuActions : public ComponentOf<MenuActions> {
 public:
  int plays = 0;
  void OnPlayClick() { ++plays; }
};
// Makes the method reachable by its name as text, which is how AddOperation binds it below.
TAVLO_OPERATION(MenuActions, OnPlayClick);

namespace {

class UITest : public PresentTest {
 protected:
  // Input is static and outlives a test, so it is cleared on both sides: a leftover script or held
  // pointer must not act in the next test.
  void SetUp() override {
    PresentTest::SetUp();
    Input::Reset();
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
  }
  void TearDown() override {
    Input::Reset();
    PresentTest::TearDown();
  }
  // The position is the widget's centre relative to its parent's centre: {-400, -200} on the
  // canvas lands at pixel (240, 560). Z starts at 0, so among siblings the later one lies on top.
  GameObject* Widget(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
    GameObject* g = GameObject::Create(name, parent);
    g->AddComponent<RectTransform>(size);
    g->transform().SetLocalPosition({pos.x, pos.y, 0});
    g->AddComponent<Image>();
    return g;
  }
  // Text that does not parse fails the test, but ASSERT_EQ returns from this helper alone: the
  // calling test runs on without the new script.
  void Script(const std::string& text) {
    std::vector<ScriptEvent> ev;
    ASSERT_EQ(Input::ParseScript(text, ev), "");
    Input::SetScript(ev);
  }
  GameObject* canvas = nullptr;
};

TEST_F(UITest, TapLinePressesTheNamedButtonAndItsBoundOperation) {
  GameObject* menu = GameObject::Create("menu");
  auto* actions = menu->AddComponent<MenuActions>();
  GameObject* play = Widget("Button_Play", canvas, {0, -100}, {200, 80});
  auto* button = play->AddComponent<Button>();
  button->onClick.AddOperation(menu, "OnPlayClick");
  int ups = 0;
  button->onPointerUp.AddListener([&] { ++ups; });
  Script(std::to_string(Time::frameCount + 3) + " tap Button_Play\n");
  // The tap is stamped three frames ahead, so two frames must leave the counter at 0 and the third
  // must press.
  Frames(2);
  EXPECT_EQ(actions->plays, 0);
  Frames(1);
  EXPECT_EQ(actions->plays, 1);
  EXPECT_EQ(ups, 1);
  EXPECT_FALSE(button->isPressed());
}

// Of the 5002 taps sharing one frame, two hit. A tap that finds nothing changes nothing, so the
// tree built before it still holds; rebuilding for every tap would cost thousands of builds.
TEST_F(UITest, ManyTapsInOneFrameBuildTheTreeOnlyAfterOneThatActed) {
  GameObject* play = Widget("Button_Play", canvas, {0, -100}, {200, 80});
  int clicks = 0;
  play->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  const std::string f = std::to_string(Time::frameCount + 1);
  std::string script;
  for (int i = 0; i < 5000; ++i) script += f + " tap NoSuchButton\n";
  script += f + " tap Button_Play\n" + f + " tap NoSuchButton\n" + f + " tap Button_Play\n";
  Script(script);
  // Each of the misses would log an error, so logging is off for this frame. The flag is shared,
  // hence the saved value is put back.
  bool was = Log::enabled;
  Log::enabled = false;
  const int before = UISystem::BuildCount();
  Frames(1);
  Log::enabled = was;
  EXPECT_EQ(clicks, 2);
  // One build for the frame, one after each of the two taps that pressed something.
  EXPECT_LE(UISystem::BuildCount() - before, 3);
}

// The release in frame f+2 runs the click that activates InnerButton, and the tap comes in that
// same frame. It can succeed only if it looks at a tree made after the release.
TEST_F(UITest, ATapFindsAButtonThatAPointerReleaseShowedInTheSameFrame) {
  GameObject* open = Widget("OpenPanel", canvas, {-400, -200}, {120, 120});
  GameObject* inner = Widget("InnerButton", canvas, {300, 0}, {200, 80});
  inner->SetActive(false);
  open->AddComponent<Button>()->onClick.AddListener([&] { inner->SetActive(true); });
  int inners = 0;
  inner->AddComponent<Button>()->onClick.AddListener([&] { ++inners; });
  const int f = Time::frameCount;
  // Button centre: (640-400, 360+200) in pixels with y down.
  Script(std::to_string(f + 1) + " pointer down 240 560\n" + std::to_string(f + 2) + " pointer up 240 560\n" +
         std::to_string(f + 2) + " tap InnerButton\n");
  Frames(2);
  EXPECT_TRUE(inner->activeSelf());
  EXPECT_EQ(inners, 1);
}

TEST_F(UITest, ModalPanelSwallowsATapMeantForAButtonUnderIt) {
  GameObject* under = Widget("Button_Pause", canvas, {0, 0}, {200, 80});
  int clicks = 0;
  under->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  GameObject* panel = Widget("panelPause", canvas, {0, 0}, {600, 400});
  panel->AddComponent<Panel>();
  // A child of the panel, so the panel's block on the rest of the canvas does not apply to it.
  GameObject* resume = Widget("Button_Resume", panel, {0, -120}, {200, 60});
  int resumes = 0;
  resume->AddComponent<Button>()->onClick.AddListener([&] { ++resumes; });

  EXPECT_FALSE(UISystem::Tap("Button_Pause"));
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(UISystem::Tap("Button_Resume"));
  EXPECT_EQ(resumes, 1);
  // A modal panel also blocks a control it does not cover.
  under->transform().SetLocalPosition({500, 300, 0});
  // The button now spans x 400 to 600 and the panel ends at x 300, so overlap cannot be the reason
  // for the refusal.
  EXPECT_FALSE(UISystem::Tap("Button_Pause"));
  panel->SetActive(false);
  EXPECT_TRUE(UISystem::Tap("Button_Pause"));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UITest, HigherZDrawsAndHitsOnTop) {
  GameObject* shop = Widget("shop", canvas, {0, 0}, {400, 400});
  int shopClicks = 0, hudClicks = 0;
  shop->AddComponent<Button>()->onClick.AddListener([&] { ++shopClicks; });
  GameObject* hud = Widget("hud", canvas, {0, 0}, {400, 400});
  hud->AddComponent<Button>()->onClick.AddListener([&] { ++hudClicks; });
  EXPECT_EQ(UISystem::HitTest({640, 360})->gameObject(), hud);  // later sibling on top
  // The z of 120 outranks sibling order: shop was created first, yet now wins the hit.
  shop->transform().SetLocalPosition({0, 0, 120});
  EXPECT_EQ(UISystem::HitTest({640, 360})->gameObject(), shop);
}

TEST_F(UITest, PointerDownHeldUpAndClickOnlyWhenReleasedOver) {
  GameObject* right = Widget("ButtonRight", canvas, {-400, -200}, {120, 120});
  auto* b = right->AddComponent<Button>();
  int down = 0, held = 0, up = 0, click = 0;
  b->onPointerDown.AddListener([&] { ++down; });
  b->onPointerHeld.AddListener([&] { ++held; });
  b->onPointerUp.AddListener([&] { ++up; });
  b->onClick.AddListener([&] { ++click; });
  const int f = Time::frameCount;
  // Button centre: (640-400, 360+200) in pixels with y down = (240, 560).
  Script(std::to_string(f + 1) + " pointer down 240 560\n" + std::to_string(f + 6) + " pointer up 240 560\n" +
         std::to_string(f + 8) + " pointer down 240 560\n" + std::to_string(f + 9) + " pointer up 900 100\n");
  Frames(6);
  EXPECT_EQ(down, 1);
  // Press at f+1 and release at f+6 are five frames apart, giving five held calls.
  EXPECT_EQ(held, 5);
  EXPECT_EQ(up, 1);
  EXPECT_EQ(click, 1);
  // The second release, at (900, 100), is far outside the button's 180 to 300 by 500 to 620
  // pixels. The button that took the press still gets its pointer-up, so a control waiting for the
  // end of a hold is not left stuck.
  Frames(3);
  EXPECT_EQ(down, 2);
  EXPECT_EQ(up, 2);
  EXPECT_EQ(click, 1);  // released elsewhere: no click
}

TEST_F(UITest, ToggleSliderAndFillValues) {
  GameObject* t = Widget("toggleMusic", canvas, {0, 200}, {60, 60});
  GameObject* check = Widget("check", t, {0, 0}, {40, 40});
  auto* toggle = t->AddComponent<Toggle>();
  toggle->graphic = check;
  // Set before the listener is added, so this starting value is not among the heard ones. It also
  // hides the check mark.
  toggle->SetIsOn(false);
  std::vector<bool> heard;
  toggle->onValueChanged.AddListener([&](bool v) { heard.push_back(v); });
  EXPECT_FALSE(check->activeSelf());
  UISystem::Tap("toggleMusic");
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(check->activeSelf());
  toggle->SetIsOn(true);  // no change, no notice
  // The second argument turns the notice off: the value changes but heard keeps its single entry.
  toggle->SetIsOn(false, false);
  EXPECT_EQ(heard, std::vector<bool>{true});

  GameObject* s = Widget("sliderMusic", canvas, {0, 0}, {400, 40});
  GameObject* fill = Widget("fill", s, {0, 0}, {400, 40});
  fill->GetComponent<Image>()->type = Image::Type::Filled;
  auto* slider = s->AddComponent<Slider>();
  slider->fill = fill;
  slider->SetValue(0.5f);
  EXPECT_FLOAT_EQ(fill->GetComponent<Image>()->fillAmount(), 0.5f);
  slider->SetValue(3.f);
  EXPECT_FLOAT_EQ(slider->value(), 1.f);
  // Not-a-number must leave the slider at its last value, here the 1 that 3 was clamped to.
  slider->SetValue(std::nanf(""));
  EXPECT_FLOAT_EQ(slider->value(), 1.f);
  // Pressing at a quarter of its width sets a quarter.
  const int f = Time::frameCount;
  Script(std::to_string(f + 1) + " pointer down 540 360\n" + std::to_string(f + 2) + " pointer up 540 360\n");
  Frames(2);
  // The slider's left edge is at 640 - 200 = 440, so pixel 540 is 100 of 400 along.
  EXPECT_NEAR(slider->value(), 0.25f, 0.01f);

  auto* img = fill->GetComponent<Image>();
  img->SetFillAmount(std::nanf(""));
  // Unlike the slider, a fill amount turns not-a-number into 0 instead of keeping the old value.
  EXPECT_EQ(img->fillAmount(), 0.f);
  img->SetFillAmount(-3);
  EXPECT_EQ(img->fillAmount(), 0.f);
  img->SetFillAmount(7);
  EXPECT_EQ(img->fillAmount(), 1.f);
}

TEST_F(UITest, DropdownOpensPicksAndCloses) {
  GameObject* d = Widget("quality", canvas, {0, 200}, {300, 50});
  GameObject* caption = GameObject::Create("caption", d);
  auto* text = caption->AddComponent<Text>("", 24);
  auto* dd = d->AddComponent<Dropdown>();
  dd->options = {"Low", "High", "Ultra"};
  dd->captionText = text;
  dd->SetValue(0);
  EXPECT_EQ(text->text, "Low");
  // Starts at -1, which is no option's index, so a missing notice cannot pass for a pick of the
  // first row.
  int picked = -1;
  dd->onValueChanged.AddListener([&](int v) { picked = v; });
  UISystem::Tap("quality");
  ASSERT_TRUE(dd->isExpanded());
  // Option rows of 44 px start under the control: the third row's centre.
  const UIRect own = UISystem::RectOf(d);
  // RectOf has y up and own.y is the bottom edge: 560 - 25 = 535. Two and a half rows of 44 below
  // that is 425, which the script needs as 720 - 425 = 295.
  const float y = own.y - dd->itemHeight * 2.5f;
  const int f = Time::frameCount;
  Script(std::to_string(f + 1) + " pointer down 640 " + std::to_string(720 - y) + "\n" + std::to_string(f + 2) +
         " pointer up 640 " + std::to_string(720 - y) + "\n");
  Frames(2);
  EXPECT_EQ(picked, 2);
  EXPECT_EQ(text->text, "Ultra");
  EXPECT_FALSE(dd->isExpanded());
}

TEST_F(UITest, ScrollViewDragsContentWithinBounds) {
  GameObject* view = Widget("levels", canvas, {0, 0}, {400, 300});
  auto* sv = view->AddComponent<ScrollView>();
  GameObject* content = GameObject::Create("content", view);
  auto* rt = content->AddComponent<RectTransform>(Vector2{400, 900}, Vector2{0, 1});
  rt->pivot = {0, 1};
  sv->content = content;
  UISystem::RectOf(view);  // lay out once
  const int f = Time::frameCount;
  // Drag up by 200 px (pointer y down: 400 -> 200).
  Script(std::to_string(f + 1) + " pointer down 640 400\n" + std::to_string(f + 2) + " pointer down 640 200\n" +
         std::to_string(f + 3) + " pointer up 640 200\n");
  Frames(3);
  // The second "pointer down" moves the held pointer and is not a new press. Its y of 200 is 10 px
  // above the view's top edge at 210, so the drag must go on after the pointer leaves the view.
  EXPECT_NEAR(sv->offset().y, 200.f, 1.f);
  sv->SetOffset({0, 5000});
  EXPECT_NEAR(sv->offset().y, 600.f, 1.f);  // 900 of content in 300 of view
  sv->SetOffset({0, -50});
  // The offset stays between 0 and content height less view height, so a negative one stops at the
  // top.
  EXPECT_NEAR(sv->offset().y, 0.f, 1e-3f);
}

TEST_F(UITest, TapOnAMissingControlIsAnErrorNotACrash) {
  const int errors = Log::errorCount;
  Script(std::to_string(Time::frameCount + 1) + " tap Button_Nowhere\n");
  // The tap falls in the first frame. The second shows that it is dropped after one error and not
  // tried again.
  Frames(2);
  EXPECT_EQ(Log::errorCount, errors + 1);
}

}  // namespace
}  // namespace tavlo::test
