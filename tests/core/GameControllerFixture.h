#pragma once
// A bare play screen for controller tests: the controller object with its panels, no level, no hero
// (so the HUD root is shown and hidden only by what a test does).
#include "GameTestUtil.h"
#include "core/GameController.h"
#include "core/QuestLevel.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "screens/UIGameController.h"

namespace tavlo::test {

struct PlayScreen {
  GameController* gc = nullptr;
  QuestLevel* quest = nullptr;
  UIGameController* ui = nullptr;
  GameObject* gui = nullptr;
  GameObject* popup = nullptr;
  GameObject* pause = nullptr;
  GameObject* gameOver = nullptr;
  GameObject* complete = nullptr;
  GameObject* shop = nullptr;
  GameObject* banner = nullptr;
  Toggle* tgBomb = nullptr;
  Toggle* tgPow = nullptr;
  Toggle* tgBomb1 = nullptr;
  Toggle* tgPow1 = nullptr;
  GameObject* hurryUp = nullptr;
};

inline PlayScreen MakePlayScreen() {
  PlayScreen s;
  ActivationBatch batch;
  GameObject* root = GameObject::Create("GameController");
  s.gc = root->AddComponent<GameController>();
  s.quest = root->AddComponent<QuestLevel>();
  s.ui = root->AddComponent<UIGameController>();
  auto panel = [](const char* name, bool on) {
    GameObject* g = GameObject::Create(name);
    g->SetActive(on);
    return g;
  };
  s.gui = panel("GameGUI", false);  // as in the screen: the start-up path or the popup shows it
  s.popup = panel("PopupMission", false);
  s.pause = panel("PanelPause", false);
  s.gameOver = panel("PanelGameOver", false);
  s.complete = panel("PanelComplete", false);
  s.shop = panel("ShopPanel", false);
  s.banner = panel("PrepareStart", false);
  s.gc->gGameGUI = s.gui;
  s.gc->panelPopupMission = s.popup;
  s.gc->panelPause = s.pause;
  s.gc->panelGameOver = s.gameOver;
  s.gc->panelComplete = s.complete;
  s.gc->gShopPanel = s.shop;
  s.gc->gPrepareStart = s.banner;
  GameObject* toggles = GameObject::Create("toggles", s.popup);
  s.tgBomb = toggles->AddComponent<Toggle>();
  s.tgPow = GameObject::Create("tgPow", s.popup)->AddComponent<Toggle>();
  s.tgBomb1 = GameObject::Create("tgBomb1", s.popup)->AddComponent<Toggle>();
  s.tgPow1 = GameObject::Create("tgPow1", s.popup)->AddComponent<Toggle>();
  s.gc->tgBomb = s.tgBomb;
  s.gc->tgPow = s.tgPow;
  s.gc->tgBomb1 = s.tgBomb1;
  s.gc->tgPow1 = s.tgPow1;
  s.hurryUp = panel("txtHurryUp", false);
  s.ui->txtHurryUp = s.hurryUp->AddComponent<Text>();
  s.ui->txtTime = GameObject::Create("txtTime", s.gui)->AddComponent<Text>();
  return s;
}

// Frames until `seconds` of game time have passed at time scale 1.
inline int FramesFor(double seconds) { return static_cast<int>(seconds / Time::kFrameStep + 0.5); }

}  // namespace tavlo::test
