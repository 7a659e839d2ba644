// What the player sees of the play screen, played headless on level 1: the on-screen controls that
// come and go with the kind of input, the framing that keeps the hero and the finish clear of them,
// buttons inside the screen with captions that keep their margin, and the notices clear of the
// level-complete card.
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "LevelEndFixture.h"
#include "SecretPlayFixture.h"
#include "core/GameUtils.h"
#include "engine/core/Input.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Fonts.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "hero/FunctionItem.h"
#include "hero/MapBackGround.h"
#include "hero/OnScreenControls.h"
#include "hero/TavloControllMove.h"
#include "level/BlockTemplates.h"

namespace tavlo::test {
namespace {

constexpr const char* kControls[] = {"ButtonLeft", "ButtonRight", "ButtonDown", "ButtonJump", "ButtonShoot"};
constexpr float kBandTop = 112;  // the controls' band, reference pixels from the bottom
constexpr float kMargin = 16;    // room between a caption and its button's edges

class Looks : public LevelEndPlay {
 protected:
  // Level n loaded by the frame, as a level map tap loads it, so the screen gets its camera, its
  // scenery and its shop; `running` closes the mission popup with its button.
  void Open(int n = 1, bool running = true) {
    MainPlayScene::ChooseLevel(n);
    ASSERT_TRUE(SceneManager::LoadScene("mainPlay"));
    Frames(3);
    ASSERT_TRUE(GameController::Instance);
    if (running) {
      Tap("btnStartMission");
      Frames(1);
      ASSERT_EQ(gc()->gameState, GameController::GAME_STATE::RUNNING);
    }
  }
  void SetUp() override {
    LevelEndPlay::SetUp();
    OnScreenControls::pointerInUse = true;
  }
  static void Keys(const std::string& script) {
    std::vector<ScriptEvent> events;
    ASSERT_TRUE(Input::ParseScript(script, events).empty());
    Input::SetScript(std::move(events));
  }
  static bool ControlsShown() {
    for (const char* name : kControls) {
      GameObject* g = GameObject::Find(name);
      if (!g || !g->activeInHierarchy()) return false;
    }
    return true;
  }
  // Where a world point is drawn, reference pixels with y up.
  static Vector3 OnScreen(Vector3 world) { return Camera::main()->WorldToScreenPoint(world); }
  static bool Overlap(const UIRect& a, const UIRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  }
  // The hero's box on screen, from his root's position and the small size's half extents.
  static UIRect HeroOnScreen() {
    const Vector3 p = hero()->transform().position();
    const Vector3 lo = OnScreen({p.x - 0.17f, p.y - 0.29f, 0}), hi = OnScreen({p.x + 0.17f, p.y + 0.26f, 0});
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  static void ExpectClearOfControls(const UIRect& r, const std::string& what) {
    EXPECT_GE(r.y, kBandTop) << what << " stands above the controls' band";
    for (const char* name : kControls)
      EXPECT_FALSE(Overlap(r, UISystem::RectOf(GameObject::Find(name)))) << what << " under " << name;
  }
  static void ShowAll(GameObject* root) {
    if (!root) return;
    root->SetActive(true);
  }
};

TEST_F(Looks, ThePointerShowsTheControlsAndTheFramingKeepsTheHeroAndTheFinishClearOfThem) {
  Open(1);  // the popup's START was tapped: a pointer is in use
  Seconds(0.5);
  ASSERT_TRUE(ControlsShown());
  EXPECT_NEAR(Camera::main()->lensShift.y, -OnScreenControls::kFramingLift, 1e-4f) << "the picture rose";
  ExpectClearOfControls(HeroOnScreen(), "the hero at the start");
  // Every control inside the band at the bottom of the screen.
  for (const char* name : kControls) {
    const UIRect r = UISystem::RectOf(GameObject::Find(name));
    EXPECT_GE(r.x, 0) << name;
    EXPECT_LE(r.x + r.width, 1280) << name;
    EXPECT_LE(r.y + r.height, kBandTop) << name;
  }

  // The checkpoint and the castle, with the camera where the hero brings it.
  for (const char* marker : {"CheckPoint", "Castle"}) {
    GameObject* g = nullptr;
    for (auto& o : Engine::Get().objects())
      if (!o->isTemplate() && !o->isDestroyed() && o->name.rfind(marker, 0) == 0 && o->activeInHierarchy()) g = o.get();
    ASSERT_NE(g, nullptr) << marker;
    const Vector3 base = g->transform().position();
    hero()->transform().SetPosition({base.x - 3, base.y + 1, 0});
    Seconds(1.5);
    const Vector3 at = OnScreen(base);
    ASSERT_GT(at.x, 0) << marker << " in view";
    ASSERT_LT(at.x, 1280) << marker << " in view";
    ExpectClearOfControls({at.x - 48, at.y, 96, 96}, marker);
  }
}

TEST_F(Looks, KeyboardInputHidesTheControlsAndLowersThePictureAPointerBringsThemBack) {
  Open(1);
  ASSERT_TRUE(ControlsShown());
  const float camY = Camera::main()->transform().position().y;
  const int f = Time::frameCount + 1;
  Keys(std::to_string(f) + " key Right down\n" + std::to_string(f + 30) + " key Right up\n");
  Frames(1);
  EXPECT_FALSE(ControlsShown()) << "a key hides them at once";
  Seconds(0.5);
  EXPECT_FLOAT_EQ(Camera::main()->lensShift.y, 0) << "the picture back down";
  EXPECT_FLOAT_EQ(Camera::main()->transform().position().y, camY) << "the camera itself never moved";
  EXPECT_GT(hero()->transform().position().x, 3.5f) << "the key still ran the hero";

  const int g = Time::frameCount + 1;
  Keys(std::to_string(g) + " pointer down 640 360\n" + std::to_string(g + 1) + " pointer up 640 360\n");
  Frames(2);
  EXPECT_TRUE(ControlsShown());
  // The choice is the player's, kept for the next screen.
  EXPECT_TRUE(OnScreenControls::pointerInUse);
}

TEST_F(Looks, EveryButtonIsInsideTheScreenAndItsCaptionKeepsAMargin) {
  Open(1, false);
  GameController* g = gc();
  UIGameController* u = ui();
  // Each panel shown in turn, over the HUD.
  for (GameObject* panel : {g->gGameGUI.get(), g->panelPopupMission.get(), g->panelPause.get(), g->panelSetting.get(),
                            u->panelRevive.get(), g->panelGameOver.get(), g->panelComplete.get()}) {
    ASSERT_NE(panel, nullptr);
    SCOPED_TRACE(panel->name);
    const bool was = panel->activeSelf();
    panel->SetActive(true);
    int buttons = 0;
    std::function<void(GameObject*)> visit = [&](GameObject* o) {
      if (!o->activeInHierarchy()) return;
      if (o->GetComponent<Button>()) {
        ++buttons;
        const UIRect r = UISystem::RectOf(o);
        EXPECT_GE(r.x, 0) << o->name;
        EXPECT_GE(r.y, 0) << o->name;
        EXPECT_LE(r.x + r.width, 1280) << o->name;
        EXPECT_LE(r.y + r.height, 720) << o->name;
        // A framed button keeps its frame at the art's size (sliced), and the caption keeps its margin
        // inside the frame.
        float frame = 0;
        if (auto* img = o->GetComponent<Image>(); img && img->sprite && img->sprite->image.border > 0) {
          EXPECT_EQ(img->type, Image::Type::Sliced) << o->name << ": a stretched frame covers the face";
          frame = img->sprite->image.border * img->sliceScale;
        }
        for (Transform* c : o->transform().children())
          if (auto* t = c->gameObject()->GetComponent<Text>(); t && !t->text.empty()) {
            const SDL_Point m = Fonts::Measure(t->text, t->fontSize, t->bold);
            EXPECT_LE(m.x, r.width - 2 * (frame + kMargin)) << o->name << " '" << t->text << "'";
            EXPECT_LE(m.y, r.height - 2 * frame - kMargin) << o->name << " '" << t->text << "'";
          }
      }
      for (Transform* c : o->transform().children()) visit(c->gameObject());
    };
    visit(panel);
    EXPECT_GT(buttons, 0);
    panel->SetActive(was);
  }
}

// Clouds and bright hills drift behind the HUD: each of its texts, and the notices, carries a dark
// rim that keeps the white letters apart from any backdrop.
TEST_F(Looks, EveryHudTextCarriesADarkRim) {
  Open(1);
  int texts = 0;
  std::function<void(GameObject*)> visit = [&](GameObject* o) {
    if (auto* t = o->GetComponent<Text>()) {
      ++texts;
      const Color& c = t->outlineColor;
      EXPECT_GT(c.a, 0.9f) << o->name;
      EXPECT_LT(0.3f * c.r + 0.6f * c.g + 0.1f * c.b, 0.25f) << o->name << ": dark";
      EXPECT_GE(t->outlineWidth, 2) << o->name;
    }
    for (Transform* c : o->transform().children()) visit(c->gameObject());
  };
  visit(gc()->gGameGUI.get());
  visit(ui()->txtShowRewardedFailed->gameObject());
  visit(ui()->txtResult->gameObject());
  EXPECT_GE(texts, 8) << "SCORE, TIME, the counters and the notices";
}

TEST_F(Looks, TheNoVideoNoticeStaysClearOfTheLevelCompleteStarsAndScore) {
  Open(1);
  GameController* g = gc();
  g->panelComplete->SetActive(true);
  ui()->ShowRewardedFailed();
  Frames(1);
  const UIRect notice = UISystem::RectOf(ui()->txtShowRewardedFailed->gameObject());
  ASSERT_GT(notice.width, 0);
  GameObject* box = g->panelComplete->transform().GetChild(0)->gameObject();
  for (Transform* c : box->transform().children()) {
    GameObject* o = c->gameObject();
    if (!o->activeInHierarchy()) continue;
    EXPECT_FALSE(Overlap(notice, UISystem::RectOf(o))) << o->name;
  }
  EXPECT_FALSE(Overlap(notice, UISystem::RectOf(box))) << "not even over the card";
}

// One art pixel is 1/16 of a unit on screen for every sprite of the world: tiles, blocks, items, the
// markers, the backdrops and the hero, small and big, with the star's shield over him, through every
// frame of the grow's flicker and of his death in a pit.
struct World {
  int level;
  float pitX;  // the middle of a pit of that level
  friend void PrintTo(const World& w, std::ostream* os) { *os << "level " << w.level; }
};

class PixelSize : public Looks, public ::testing::WithParamInterface<World> {};

TEST_P(PixelSize, EverySpriteOfTheWorldHasTheTilesPixelSize) {
  Open(GetParam().level);
  auto check = [](const std::string& when) {
    int seen = 0;
    bool heroSeen = false, shieldSeen = false;
    for (auto& o : Engine::Get().objects()) {
      if (o->isTemplate() || o->isDestroyed() || !o->activeInHierarchy()) continue;
      auto* r = o->GetComponent<SpriteRenderer>();
      if (!r || !r->isActiveAndEnabled() || !r->sprite || r->sprite->IsPlaceholder()) continue;
      const Vector3 s = o->transform().lossyScale();
      const float ppu = r->sprite->image.pixelsPerUnit;
      EXPECT_NEAR(std::fabs(s.x) / ppu, 1.f / 16, 0.0005f)
          << when << ": " << o->name << " (" << r->sprite->Name() << ")";
      EXPECT_NEAR(std::fabs(s.y) / ppu, 1.f / 16, 0.0005f)
          << when << ": " << o->name << " (" << r->sprite->Name() << ")";
      ++seen;
      heroSeen |= r->sprite->Name().rfind("hero_", 0) == 0;
      shieldSeen |= o->name == "ShieldImage";
    }
    EXPECT_GT(seen, 20) << when;
    EXPECT_TRUE(heroSeen) << when;
    if (GameData::playerHasSheild) {
      EXPECT_TRUE(shieldSeen) << when;
    }
  };
  GameData::playerHasSheild = true;  // the star's shield over him through all of it
  Frames(1);
  check("small");
  GameData::playerHasMush = true;
  hero()->item->SetPlayerHasMush();
  // The flicker swaps the small and the big look six times in 0.6 s: each look at its own size.
  for (int f = 0; f < 100 && !HasFailure(); ++f) {
    Frames(1);
    check("growing, frame " + std::to_string(f));
  }
  Seconds(2);  // the grow is over
  check("big");
  // What the blocks give: every kind of item out at once, next to the hero.
  const Vector3 at = hero()->transform().position();
  for (const char* path : {BlockTemplates::kCoin, BlockTemplates::kMush, BlockTemplates::kStar, BlockTemplates::kBomb,
                           BlockTemplates::kDiamond}) {
    ASSERT_TRUE(Resources::HasTemplate(path)) << path;
    Instantiate(Resources::Load(path), Vector3{at.x + 2, at.y + 3, 0});
  }
  Frames(2);
  check("items out");

  // Still big, into a pit: his death shows the picture of his size.
  Seconds(2.5);
  ASSERT_TRUE(GameData::playerHasMush);
  hero()->transform().SetPosition({GetParam().pitX, 4, 0});
  ASSERT_TRUE(RunUntil([] { return hero()->playerDie->die; }));
  EXPECT_NEAR(hero()->transform().position().x, GetParam().pitX, 1.5f) << "he died in the pit";
  for (int f = 0; f < 120 && !HasFailure(); f += 10) {
    check("dying, frame " + std::to_string(f));
    Frames(10);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, PixelSize, ::testing::Values(World{1, 79.5f}, World{2, 72.f}, World{6, 117.5f}));

// Level 2's underground secret area: its backdrop fills the whole view, so nothing of the sky
// outside shows at its edges. The picture is kept as looks-secret.png.
class SecretLooks : public SecretPlay {};

TEST_F(SecretLooks, TheSecretAreaBackdropCoversTheWholeView) {
  OnScreenControls::pointerInUse = true;
  OpenLevel(2);
  StandAt(77 - 0.02f, 4.5f);
  KeysFromNow({{0, "key Down down"}, {5, "key Down up"}});
  Seconds(2);
  ASSERT_TRUE(GameData::inSecretMap);
  Seconds(0.5);
  SpriteRenderer* backdrop = MapBackGround::Instance ? MapBackGround::Instance->img.get() : nullptr;
  ASSERT_TRUE(backdrop && backdrop->isActiveAndEnabled()) << "the area's backdrop shows";
  Camera* cam = Camera::main();
  const Vector2 c = cam->viewCenter();
  const float halfW = cam->viewWidth() * 0.5f, halfH = cam->orthographicSize;
  const Vector3 p = backdrop->transform().position(), s = backdrop->transform().lossyScale();
  ASSERT_TRUE(backdrop->sprite);
  const float w = backdrop->sprite->WorldWidth() * std::fabs(s.x);
  const float h = backdrop->sprite->WorldHeight() * std::fabs(s.y);
  EXPECT_LE(p.x - w * 0.5f, c.x - halfW) << "its left edge is outside the view";
  EXPECT_GE(p.x + w * 0.5f, c.x + halfW) << "its right edge is outside the view";
  EXPECT_LE(p.y - h * 0.5f, c.y - halfH);
  EXPECT_GE(p.y + h * 0.5f, c.y + halfH);
  EXPECT_TRUE(RenderSystem::RenderToPng("looks-secret.png"));
}

}  // namespace
}  // namespace tavlo::test
