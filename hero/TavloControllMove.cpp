/*
 * Turns presses of the on-screen buttons into orders for the hero. Start binds a run or cancel
 * pair of actions according to type; Move and Exit, called by the button, open and close the hold;
 * Update repeats the bound action while the hold lasts. The actions end in static order methods
 * that check whether the hero may obey before they touch him. CreateOnScreenControls builds the
 * buttons and wires their pointer events to these operations by name.
 */
#include "hero/TavloControllMove.h"

#include "core/GameController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "hero/BtnAction.h"
#include "hero/MapHidden.h"
#include "hero/TavloPlayerController.h"
#include "hero/TestControllEditor.h"

namespace tavlo {

// Reads type once, so type has to be set before this runs. Each += appends to the list, so running
// Start twice would invoke every action twice a frame.
void TavloControllMove::Start() {
  tavllo = TavloPlayerController::Instance.get();
  switch (type) {
    case TypeControll::left:
    case TypeControll::right:
      dirX = type == TypeControll::left ? -1.f : 1.f;
      btnActionControll += &TavloControllMove::MovePlayer;
      cancelActionControll += &TavloControllMove::CancelMovePlayer;
      break;
    case TypeControll::down:
      btnActionControll += &TavloControllMove::SitDownPlayer;
      cancelActionControll += &TavloControllMove::CancelSitDownPlayer;
      break;
  }
}

// A press starts the action from the next frame on; the release runs the cancel action at once.
void TavloControllMove::Update() {
  if (check && pressFrame_ != Time::frameCount) btnActionControll.Invoke(*this);
}

void TavloControllMove::Move() {
  check = true;
  pressFrame_ = Time::frameCount;
}

void TavloControllMove::Exit() {
  check = false;
  cancelActionControll.Invoke(*this);
}

bool TavloControllMove::HeroTakesOrders(const TavloPlayerController* hero) {
  // The null test has to stand on its own, because IsDead answers false for a missing hero.
  if (!hero || TavloPlayerController::IsDead(hero)) return false;
  const GameController* gc = GameController::Instance.get();
  return !(gc && gc->ModalPanelShown());
}

void TavloControllMove::RunOrder(TavloPlayerController* hero, float dirX) {
  // A run passes more gates than a stop: StopOrder checks only HeroTakesOrders, so letting go
  // still zeroes his horizontal speed in cases where RunOrder would be refused.
  if (!HeroTakesOrders(hero)) return;
  if (hero->testControll && hero->testControll->checkTestControll) return;
  if (hero->hiddenMap && hero->hiddenMap->checkSitSDowmTrunk) return;
  if (hero->isAutoMove || hero->isFly) return;
  if (auto* gc = GameController::Instance.get()) gc->checkhitSnail = false;
  hero->MovePlayer(dirX);
}

void TavloControllMove::StopOrder(TavloPlayerController* hero) {
  if (HeroTakesOrders(hero)) hero->MovePlayer(0);
}

void TavloControllMove::MovePlayer() { RunOrder(tavllo.get(), dirX); }
void TavloControllMove::CancelMovePlayer() { StopOrder(tavllo.get()); }
void TavloControllMove::SitDownPlayer() {
  if (HeroTakesOrders(tavllo.get())) tavllo->Sit_ButtonDown();
}
void TavloControllMove::CancelSitDownPlayer() {
  if (HeroTakesOrders(tavllo.get())) tavllo->Sit_ButtonUp();
}

GameObject* TavloControllMove::CreateOnScreenControls(GameObject* hudRoot) {
  auto make = [hudRoot](const char* name, const char* sprite, Vector2 anchor) {
    GameObject* g = GameObject::Create(name, hudRoot);
    g->AddComponent<RectTransform>(Vector2{kSize, kSize}, anchor);
    g->AddComponent<Image>(sprite)->color = Color{1, 1, 1, 0.8f};
    return g;
  };
  auto hold = [&](const char* name, const char* sprite, Vector2 anchor, TypeControll type) {
    GameObject* g = make(name, sprite, anchor);
    // The type is assigned right after the component is added, since Start derives dirX and both
    // actions from it.
    g->AddComponent<TavloControllMove>()->type = type;
    auto* b = g->AddComponent<Button>();
    b->onPointerDown.AddOperation(g, "Move");
    b->onPointerUp.AddOperation(g, "Exit");
    return g;
  };
  auto touch = [&](const char* name, const char* sprite, Vector2 anchor, bool shoot) {
    GameObject* g = make(name, sprite, anchor);
    auto* a = g->AddComponent<BtnAction>();
    a->isShoot = shoot;
    // One flag decides both roles, so a touch button is either shoot or jump and not both.
    a->isJump = !shoot;
    auto* b = g->AddComponent<Button>();
    b->onPointerDown.AddOperation(g, "OnTouchDown");
    b->onPointerHeld.AddOperation(g, "OnTouchStay");
    b->onPointerUp.AddOperation(g, "OnTouchUp");
    return g;
  };
  GameObject* left = hold("ButtonLeft", "ui_arrow_left", kLeftAnchor, TypeControll::left);
  hold("ButtonRight", "ui_arrow_right", kRightAnchor, TypeControll::right);
  hold("ButtonDown", "ui_arrow_down", kDownAnchor, TypeControll::down);
  touch("ButtonJump", "ui_button_jump", kJumpAnchor, false);
  touch("ButtonShoot", "ui_button_fire", kShootAnchor, true);
  return left;
}

// AddOperation refers to these two by the strings "Move" and "Exit", so a rename has to be made in
// both places.
TAVLO_OPERATION(TavloControllMove, Move);
TAVLO_OPERATION(TavloControllMove, Exit);

}  // namespace tavlo
