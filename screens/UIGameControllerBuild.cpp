// The play screen's HUD pieces and result panels, made in code: what the screen builder already made
// (the timer, the mission counters, the coin text, the pause button, the panels themselves) is kept
// and wired; the rest is added. Each button object is named after the operation it calls, so a
// scripted run can `tap` it by that name.
#include <string>

#include "core/GameController.h"
#include "core/GameData.h"
#include "core/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "hero/OnScreenControls.h"
#include "hero/TavloControllMove.h"
#include "screens/LevelComplete.h"
#include "screens/MenuWidgets.h"
#include "screens/UIGameController.h"
#include "services/VuqLeaderboard.h"

namespace tavlo {

namespace {

GameObject* UiObject(const std::string& name, GameObject* parent, Vector2 size, Vector2 anchor) {
  GameObject* g = GameObject::Create(name, parent);
  g->AddComponent<RectTransform>(size, anchor);
  return g;
}

Text* Label(const std::string& name, GameObject* parent, const std::string& text, Vector2 size, Vector2 anchor,
            int fontSize = 32) {
  return UiObject(name, parent, size, anchor)->AddComponent<Text>(text, fontSize);
}

Image* Picture(const std::string& name, GameObject* parent, const std::string& sprite, Vector2 size, Vector2 anchor) {
  auto* img = UiObject(name, parent, size, anchor)->AddComponent<Image>(sprite);
  img->preserveAspect = true;
  img->raycastTarget = false;
  return img;
}

GameObject* ButtonTo(const std::string& operation, GameObject* parent, const std::string& caption, GameObject* target,
                     Vector2 anchor, Vector2 size = {260, 80}, const std::string& sprite = "ui_button") {
  GameObject* g = UiObject(operation, parent, size, anchor);
  g->AddComponent<Image>(sprite)->type = Image::Type::Sliced;
  g->AddComponent<Button>()->onClick.AddOperation(target, operation);
  if (!caption.empty()) widgets::FitCaption(Label(operation + " caption", g, caption, size, {0.5f, 0.5f}, 28), size);
  return g;
}

// A small square button of the HUD with a picture on it.
GameObject* IconButton(const std::string& operation, GameObject* parent, const std::string& icon, GameObject* target,
                       Vector2 anchor, Vector2 size = {84, 84}) {
  GameObject* g = ButtonTo(operation, parent, "", target, anchor, size);
  Picture(operation + "Icon", g, icon, {size.x * 0.66f, size.y * 0.66f}, {0.5f, 0.5f});
  return g;
}

// A slider of the settings card: a bar, its fill and a knob.
Slider* SettingSlider(const std::string& name, GameObject* card, const std::string& caption, float y, float value) {
  Label(name + "Label", card, caption, {200, 50}, {0.2f, y}, 30);
  GameObject* bar = UiObject(name, card, {300, 28}, {0.55f, y});
  bar->AddComponent<Image>("ui_slider_bar")->type = Image::Type::Sliced;
  GameObject* fill = GameObject::Create(name + "Fill", bar);
  fill->AddComponent<RectTransform>()->Stretch();
  auto* fillImg = fill->AddComponent<Image>("ui_slider_fill");
  fillImg->type = Image::Type::Filled;
  fillImg->raycastTarget = false;
  GameObject* knob = Picture(name + "Knob", bar, "ui_slider_knob", {44, 44}, {0.5f, 0.5f})->gameObject();
  auto* s = bar->AddComponent<Slider>();
  s->fill = fill;
  s->handle = knob;
  s->SetValue(value, false);
  return s;
}

// Every text of a HUD subtree gets a dark rim, so it reads over clouds, hills and bright skies.
void OutlineTexts(GameObject* root) {
  if (!root) return;
  if (auto* t = root->GetComponent<Text>()) t->SetOutline({0.08f, 0.08f, 0.12f, 1}, 2);
  for (Transform* c : root->transform().children()) OutlineTexts(c->gameObject());
}

// A box in the middle of a modal panel, for its texts and buttons.
GameObject* Box(const std::string& name, GameObject* panel, Vector2 size) {
  GameObject* box = UiObject(name, panel, size, {0.5f, 0.5f});
  box->AddComponent<Image>("ui_panel")->type = Image::Type::Sliced;
  return box;
}

GameObject* ModalPanel(const std::string& name, GameObject* parent) {
  GameObject* g = GameObject::Create(name, parent);
  g->AddComponent<RectTransform>()->Stretch();
  g->AddComponent<Panel>();
  g->AddComponent<Image>("ui_shade");
  return g;
}

// A pressed highlight over an on-screen control: a light see-through disc, hidden until pressed.
Image* Highlight(const std::string& name, GameObject* parent, Vector2 anchor) {
  Image* img = Picture(name, parent, "white", {96, 96}, anchor);
  img->color = {1, 1, 1, 0.35f};
  img->raycastTarget = false;  // the control under it takes the touch
  img->gameObject()->SetActive(false);
  return img;
}

GameObject* Descendant(GameObject* root, const std::string& name) {
  if (!root) return nullptr;
  for (Transform* c : root->transform().children()) {
    if (c->gameObject()->name == name) return c->gameObject();
    if (GameObject* g = Descendant(c->gameObject(), name)) return g;
  }
  return nullptr;
}

Text* FindText(GameObject* root, const std::string& name) {
  if (!root) return nullptr;
  Transform* t = root->transform().Find(name);
  return t ? t->gameObject()->GetComponent<Text>() : nullptr;
}

// The mission icons, in lookup order: the lookup takes the first sprite whose name holds the target
// name, so the bee comes before the beetle (the "no mission" icon) and the bird before the V-bird.
const char* const kMissionIcons[] = {"bee_fly1",          "beetle_run1",  "turtle_walk1",   "spider_1",
                                     "bird_fly1",         "ui_hud_vbird", "crab_walk1",     "flower_fly1",
                                     "mummies_walk1",     "sea_bomb",     "bat_fly1",       "fish_1",
                                     "ui_hud_shoot_fire", "ui_coin",      "ui_item_diamond"};

}  // namespace

void UIGameController::BuildScreen(GameController* gc, GameObject* canvas) {
  if (!gc || !canvas) return;
  GameObject* target = gc->gameObject();
  GameObject* gui = gc->gGameGUI ? gc->gGameGUI.get() : canvas;

  imgEnemies.clear();
  for (const char* name : kMissionIcons)
    if (Sprite s = Sprites::Find(name)) imgEnemies.push_back(s);

  // ---- the HUD ----
  if (!txtTime) txtTime = Label("txtTime", gui, "360", {200, 60}, {0.9f, 0.95f});
  if (!txtTimeDisplay) txtTimeDisplay = Label("txtTimeDisplay", gui, "TIME", {200, 40}, {0.9f, 0.9f}, 24);
  if (!txtMission1) txtMission1 = Label("txtMission1", gui, "0", {120, 60}, {0.1f, 0.95f});
  if (!txtMission2) txtMission2 = Label("txtMission2", gui, "0", {120, 60}, {0.25f, 0.95f});
  if (!imgM1) imgM1 = Picture("imgM1", gui, "bee_fly1", {48, 48}, {0.06f, 0.95f});
  if (!imgM2) imgM2 = Picture("imgM2", gui, "bee_fly1", {48, 48}, {0.21f, 0.95f});
  if (!txtCoin) txtCoin = Label("txtCoin", gui, "0", {160, 60}, {0.45f, 0.95f});
  Picture("imgCoin", gui, "ui_coin", {40, 40}, {0.4f, 0.95f});
  Label("txtScoreCaption", gui, "SCORE", {200, 40}, {0.65f, 0.9f}, 24);
  if (!txtScore) txtScore = Label("txtScore", gui, "0", {240, 60}, {0.65f, 0.95f});
  if (!txtHurryUp) {
    txtHurryUp = Label("txtHurryUp", gui, "HURRY UP!", {400, 80}, {0.5f, 0.7f}, 48);
    txtHurryUp->gameObject()->SetActive(false);
  }
  if (!btnPause) {
    GameObject* pause = nullptr;
    if (Transform* t = gui->transform().Find("btnPause")) pause = t->gameObject();
    if (!pause) {
      pause = IconButton("CallPauseEvent", gui, "ui_pause", target, {0.955f, 0.8f});
      pause->name = "btnPause";
    }
    btnPause = pause->GetComponent<Button>();
  }

  // Beside the pause button: the settings and the shop; beside the coins: more coins.
  IconButton("CallShowSetting", gui, "ui_gear", target, {0.885f, 0.8f});
  IconButton("CallShowShop", gui, "ui_shop", target, {0.815f, 0.8f});
  IconButton("AddMoreCoin", gui, "ui_plus", target, {0.52f, 0.95f}, {52, 52});

  // The in-level boosters, each with the owned count on it.
  GameObject* mush = ButtonTo("UseMush", gui, "", target, {0.95f, 0.62f}, {90, 90});
  Picture("imgMush", mush, "ui_item_mushroom", {56, 56}, {0.5f, 0.55f});
  if (!txtPowInGame) txtPowInGame = Label("txtPowInGame", mush, "0", {40, 30}, {0.8f, 0.15f}, 22);
  GameObject* bomb = ButtonTo("UseBomb", gui, "", target, {0.95f, 0.48f}, {90, 90});
  Picture("imgBomb", bomb, "ui_item_fireflower", {56, 56}, {0.5f, 0.55f});
  if (!txtBombInGame) txtBombInGame = Label("txtBombInGame", bomb, "0", {40, 30}, {0.8f, 0.15f}, 22);

  // The boss health bar, shown by a boss when its fight starts.
  if (!imgHealthParent) {
    Image* back = Picture("imgHealthParent", gui, "ui_bar_back", {420, 28}, {0.5f, 0.86f});
    back->preserveAspect = false;
    back->type = Image::Type::Sliced;
    Image* fill =
        UiObject("imgHealth", back->gameObject(), {400, 16}, {0.5f, 0.5f})->AddComponent<Image>("ui_bar_fill");
    fill->type = Image::Type::Filled;
    fill->raycastTarget = false;
    imgHealthParent = back;
    imgHealth = fill;
    back->gameObject()->SetActive(false);
  }

  // The on-screen controls and their pressed highlights (left, right, crouch; jump, shoot) in one
  // band along the bottom, shown while a pointer is in use.
  if (!gui->transform().Find("OnScreenControls")) {
    GameObject* band = UiObject("OnScreenControls", gui, {0, 0}, {0, 0});
    band->GetComponent<RectTransform>()->Stretch();
    // A dark bar under the buttons: the picture is raised above it, and what lies below the level's
    // ground never shows. It lies under the whole HUD and stays while a warp hides the HUD.
    GameObject* bar = UiObject("ControlsBar", canvas, {0, OnScreenControls::kBandTop}, {0.5f, 0});
    bar->transform().SetSiblingIndex(0);
    RectTransform* barRect = bar->GetComponent<RectTransform>();
    barRect->anchorMin = {0, 0};
    barRect->anchorMax = {1, 0};
    barRect->pivot = {0.5f, 0};
    Image* barImage = bar->AddComponent<Image>();
    barImage->color = {0.07f, 0.08f, 0.13f, 0.94f};
    barImage->raycastTarget = false;
    TavloControllMove::CreateOnScreenControls(band);
    imgLeft = Highlight("imgLeft", band, TavloControllMove::kLeftAnchor)->gameObject();
    imgRight = Highlight("imgRight", band, TavloControllMove::kRightAnchor)->gameObject();
    imgDown = Highlight("imgDown", band, TavloControllMove::kDownAnchor)->gameObject();
    imgJump = Highlight("imgJump", band, TavloControllMove::kJumpAnchor);
    imgShoot = Highlight("imgShoot", band, TavloControllMove::kShootAnchor);
    auto* switcher = canvas->AddComponent<OnScreenControls>();
    switcher->controls = band;
    switcher->bar = bar;
  }

  // ---- the revive offer ----
  if (!panelRevive) {
    GameObject* panel = ModalPanel("PanelRevive", canvas);
    GameObject* box = Box("ReviveBox", panel, {640, 440});
    txtDisPlay = Label("txtDisPlay", box, "", {600, 60}, {0.5f, 0.87f}, 36);
    Label("txtContinue", box, "CONTINUE?", {600, 50}, {0.5f, 0.72f}, 30);
    txtTimeCountRevive =
        Label("txtTimeCountRevive", box, std::to_string(static_cast<int>(timeRevive)), {200, 90}, {0.5f, 0.54f}, 72);
    ButtonTo("Revival", box, "WATCH VIDEO", gc->gameObject(), {0.27f, 0.3f});
    ButtonTo("RevivalBuyCoins", box, "500 COINS", gc->gameObject(), {0.73f, 0.3f});
    ButtonTo("ClosePanelRevive", box, "NO THANKS", gameObject(), {0.5f, 0.1f}, {220, 60});
    panel->SetActive(false);
    panelRevive = panel;
  }

  // ---- the game-over panel ----
  if (GameObject* over = gc->panelGameOver.get(); over && !txtLevelFaile) {
    GameObject* box = Box("GameOverBox", over, {640, 400});
    Label("txtGameOver", box, "GAME OVER", {600, 70}, {0.5f, 0.82f}, 48);
    txtLevelFaile = Label("txtLevelFaile", box, "", {600, 60}, {0.5f, 0.62f}, 32);
    ButtonTo("CallReStartGame", box, "REPLAY", target, {0.28f, 0.25f});
    ButtonTo("CallShowMapMenu", box, "MAP", target, {0.72f, 0.25f});
  }

  // ---- the level-complete panel ----
  if (GameObject* done = gc->panelComplete.get(); done && !txtLevelComplete) {
    // Below the middle, so the notices at the top of the screen never cover its stars and score.
    GameObject* box = Box("CompleteBox", done, {760, 540});
    box->GetComponent<RectTransform>()->anchorMin = box->GetComponent<RectTransform>()->anchorMax = {0.5f, 0.43f};
    txtLevelComplete = Label("txtLevelComplete", box, "", {700, 60}, {0.5f, 0.9f}, 40);
    auto* filler = done->AddComponent<LevelComplete>();
    for (int i = 0; i < 3; ++i) {
      Image* star = Picture("star" + std::to_string(i + 1), box, "ui_star", {80, 80}, {0.35f + 0.15f * i, 0.74f});
      star->gameObject()->SetActive(false);
      filler->sprStars.push_back(star);
    }
    filler->txtScore = Label("txtScore", box, "0", {400, 50}, {0.5f, 0.59f}, 36);
    filler->txtHighScore = Label("txtHighScore", box, "HIGHSCORE: 0", {500, 40}, {0.5f, 0.5f}, 26);
    txtCoinX2 = Label("txtCoinX2", box, "Coin: 0", {400, 40}, {0.5f, 0.41f}, 28);
    gc->gX2Coin = ButtonTo("CallX2Coin", box, "x2 COINS", target, {0.5f, 0.29f}, {240, 64});
    gc->gX2Coin->name = "gX2Coin";
    gc->gButtonPlay = ButtonTo("CallNextButton", box, "NEXT", target, {0.8f, 0.1f}, {200, 70});
    gc->gButtonPlay->name = "gButtonPlay";
    ButtonTo("CallReStartGame", box, "REPLAY", target, {0.5f, 0.1f}, {200, 70});
    ButtonTo("CallShowMapMenu", box, "MAP", target, {0.2f, 0.1f}, {200, 70});
  }

  // ---- the pause panel: replay and back to the map below resume ----
  if (GameObject* pause = gc->panelPause.get(); pause && !Descendant(pause, "CallReStartGame")) {
    Transform* card = pause->transform().Find("PauseCard");
    GameObject* holder = card ? card->gameObject() : pause;
    ButtonTo("CallReStartGame", holder, "REPLAY", target, {0.5f, 0.4f});
    ButtonTo("CallShowMapMenu", holder, "MAP", target, {0.5f, 0.18f});
  }

  // ---- the settings panel: the two volumes and the two sound switches ----
  if (GameObject* settings = gc->panelSetting.get(); settings && !gc->slSound) {
    GameObject* card = Box("SettingCard", settings, {720, 460});
    Label("txtSetting", card, "SETTINGS", {500, 70}, {0.5f, 0.87f}, 44)->bold = true;
    // The stored volumes: the music's is kept as the "sound" volume, the effects' as the "music" one.
    gc->slSound = SettingSlider("slSound", card, "Music", 0.64f, GameData::GetSound(true));
    gc->slMusic = SettingSlider("slMusic", card, "Effects", 0.42f, GameData::GetSound(false));
    auto* sound = settings->AddComponent<SoundManager>();
    auto toggle = [&](const std::string& name, float y, const std::string& sprite, const std::string& caption) {
      return ButtonTo(name, card, caption, settings, {0.86f, y}, {120, 64}, sprite);
    };
    // The button shown while a sound is on turns it off, and the other way round.
    sound->btnOnSound = toggle("OffSound", 0.64f, "ui_button", "ON");
    sound->btnOffSound = toggle("OnSound", 0.64f, "ui_button_grey", "OFF");
    sound->btnOnEffect = toggle("OffEffect", 0.42f, "ui_button", "ON");
    sound->btnOffEffect = toggle("OnEffect", 0.42f, "ui_button_grey", "OFF");
    sound->btnOffSound->SetActive(false);
    sound->btnOffEffect->SetActive(false);
    ButtonTo("CloseSetting", card, "OK", target, {0.5f, 0.15f}, {220, 76});
  }

  // ---- the leaderboard panel; its component also takes the level end's score ----
  if (!panelLeaderboard) panelLeaderboard = VuqLeaderboard::Build(canvas, gameObject(), "CloseLeaderboard");

  if (GameObject* loading = gc->panelLoading.get(); loading && !FindText(loading, "txtLoading"))
    Label("txtLoading", loading, "LOADING...", {500, 80}, {0.5f, 0.5f}, 44);

  // ---- notices, above every panel ----
  if (!txtShowRewardedFailed) {
    // At the top of the screen, clear of every panel's card.
    txtShowRewardedFailed = Label("txtShowRewardedFailed", canvas, "", {760, 90}, {0.5f, 0.9f}, 30);
    txtShowRewardedFailed->color = {1, 0.95f, 0.6f, 1};
    txtShowRewardedFailed->gameObject()->SetActive(false);
  }
  if (!txtResult) {
    txtResult = Label("txtResult", canvas, "", {700, 60}, {0.5f, 0.75f}, 32);
    txtResult->color = {0.7f, 1, 0.7f, 1};
    txtResult->gameObject()->SetActive(false);
  }

  // The shop opened from the revive offer lies over it, and the loading cover over everything.
  if (gc->gShopPanel) gc->gShopPanel->transform().SetAsLastSibling();
  if (gc->panelLoading) gc->panelLoading->transform().SetAsLastSibling();
  txtShowRewardedFailed->transform().SetAsLastSibling();
  txtResult->transform().SetAsLastSibling();
  OutlineTexts(gui);
  txtShowRewardedFailed->SetOutline({0.08f, 0.08f, 0.12f, 1}, 2);
  txtResult->SetOutline({0.08f, 0.08f, 0.12f, 1}, 2);
}

}  // namespace tavlo
