#include "hero/TestControllEditor.h"

#include <string>

#include "core/GameController.h"
#include "core/GameData.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/BtnAction.h"
#include "hero/MapHidden.h"
#include "hero/TavloControllMove.h"
#include "hero/TavloPlayerController.h"

namespace tavlo {

namespace {
// The on-screen controls can be pressed: the HUD root is shown (or there is none).
bool ControlsShown() {
  if (auto* gc = GameController::Instance.get())
    if (gc->gGameGUI) return gc->gGameGUI->activeInHierarchy();
  return true;
}
}  // namespace

bool TestControllEditor::HeldKey::Acts() const { return check && pressFrame != Time::frameCount; }

void TestControllEditor::Bind() {
  if (!tavloControll) tavloControll = GetComponent<TavloPlayerController>();
  if (!rig2d) rig2d = GetComponent<Rigidbody2D>();
}

void TestControllEditor::Awake() {
  Bind();
  // Key presses are input events: they are handled where the UI handles the buttons' touches.
  Engine::Get().AddSystem(FramePhase::Input, "hero-keyboard", [] {
    if (TavloPlayerController* hero = TavloPlayerController::Instance.get())
      if (TestControllEditor* keys = hero->testControll.get())
        if (keys->isActiveAndEnabled()) keys->KeyboardEvents();
  });
}

void TestControllEditor::Start() {
  tavloControll = GetComponent<TavloPlayerController>();
  rig2d = GetComponent<Rigidbody2D>();
}

void TestControllEditor::MoveCancel() {
  Bind();
  TavloPlayerController* hero = tavloControll.get();
  if (!hero) return;
  // Stopping a dead hero leaves him dead: his state is DIE whatever the controls do.
  if (!TavloPlayerController::IsDead(hero)) hero->playerState = TavloPlayerController::PlayerState::NORMAL;
  if (rig2d) rig2d->SetVelocity({0, rig2d->velocity().y});
  if (hero->isAnimNormal()) {
    hero->anim->SetFloat("speed", 0);
    hero->anim->SetBool("hasSitdown", false);
  }
}

void TestControllEditor::Flip(int) {
  Bind();
  TavloPlayerController* hero = tavloControll.get();
  if (!hero) return;
  hero->facingRight = !hero->facingRight;
  Vector3 s = hero->transform().localScale();
  s.x = -s.x;
  hero->transform().SetLocalScale(s);
  hero->_strMinus = std::to_string(s.x).substr(0, 1);
}

void TestControllEditor::MoveLeft() { Move(-1.f); }
void TestControllEditor::MoveRight() { Move(1.f); }

// The run of both buttons: `dir` is -1 for left, 1 for right.
void TestControllEditor::Move(float dir) {
  Bind();
  TavloPlayerController* hero = tavloControll.get();
  if (!hero || !rig2d) return;
  if (hero->isSit) {
    if (hero->isAnimNormal()) hero->anim->SetBool("hasSitdown", true);
    hero->playerState = TavloPlayerController::PlayerState::SIT_DOWN;
    return;
  }
  const float speed =
      hero->InUnderWaterMap() ? 1.5f * Time::deltaTime * (TavloPlayerController::IsBig() ? 65.f : 50.f) : hero->speed;
  rig2d->SetVelocity({dir * speed, rig2d->velocity().y});
  if (!hero->isAnimNormal()) return;
  if (hero->InUnderWaterMap()) {
    hero->anim->SetBool("hasSwim", !hero->grounded);
    hero->anim->SetFloat("speed", hero->grounded ? 1.f : 0.f);
  } else {
    hero->anim->SetFloat("speed", 1);
  }
}

void TestControllEditor::HoldDown() { isHold = true; }
void TestControllEditor::HoldCancel() { isHold = false; }

void TestControllEditor::TestControll() {
  Bind();
  TavloPlayerController* hero = tavloControll.get();
  if (!hero) return;
  if (Input::GetKey(KeyCode::DownArrow)) {
    checkTestControll = true;
    if (hero->hiddenMap) hero->hiddenMap->SitDown();
  }
  if (Input::GetKey(KeyCode::LeftArrow)) {
    checkTestControll = true;
    hero->MovePlayer(-1);
  } else if (Input::GetKey(KeyCode::RightArrow)) {
    checkTestControll = true;
    hero->MovePlayer(1);
  }
  if (Input::GetKeyUp(KeyCode::LeftArrow) || Input::GetKeyUp(KeyCode::RightArrow)) {
    checkTestControll = false;
    MoveCancel();
  }
}

// ---------------------------------------------------------------------------------------------
// The desktop keyboard: each key is one of the on-screen buttons.

void TestControllEditor::KeyboardEvents() {
  Bind();
  TavloPlayerController* hero = tavloControll.get();
  if (!hero) return;
  // Hidden buttons cannot be pressed (pause, panels, warps); letting go always counts, except for a
  // dead hero or while a panel holds the play: then no key acts on him.
  const bool shown = ControlsShown();
  const bool acts = TavloControllMove::HeroTakesOrders(hero);
  auto press = [shown](HeldKey& k) {
    if (!shown) return;
    k.check = true;
    k.pressFrame = Time::frameCount;
  };
  // The left and right buttons.
  if (Input::GetKeyUp(KeyCode::LeftArrow) && left_.check) {
    left_.check = false;
    TavloControllMove::StopOrder(hero);
  }
  // A key that is down when the buttons come back (after a warp, a revive, a panel) acts as held,
  // like a finger that stayed on the button: the press counts on the first frame it can.
  if (Input::GetKey(KeyCode::LeftArrow) && !left_.check) press(left_);
  if (Input::GetKeyUp(KeyCode::RightArrow) && right_.check) {
    right_.check = false;
    TavloControllMove::StopOrder(hero);
  }
  if (Input::GetKey(KeyCode::RightArrow) && !right_.check) press(right_);
  // The crouch button.
  if (Input::GetKeyUp(KeyCode::DownArrow) && down_.check) {
    down_.check = false;
    if (acts) hero->Sit_ButtonUp();
  }
  if (Input::GetKey(KeyCode::DownArrow) && !down_.check) press(down_);
  // The jump button.
  if (Input::GetKeyDown(KeyCode::Space) && shown) BtnAction::JumpDown(hero);
  if (Input::GetKeyUp(KeyCode::Space) && acts) BtnAction::JumpUp(hero);
  // The shoot button, on either key.
  const bool shootHeld = Input::GetKey(KeyCode::X) || Input::GetKey(KeyCode::LeftShift);
  if (shootHeld && !shootDown_ && shown) {
    shootDown_ = true;
    press(shoot_);
    BtnAction::ShootDown(hero);
  } else if (!shootHeld && shootDown_) {
    shootDown_ = false;
    shoot_.check = false;
    if (acts) BtnAction::ShootUp(hero);
  }
}

void TestControllEditor::Update() {
  TavloPlayerController* hero = tavloControll.get();
  if (!hero || !ControlsShown()) return;
  if (left_.Acts()) TavloControllMove::RunOrder(hero, -1);
  if (right_.Acts()) TavloControllMove::RunOrder(hero, 1);
  if (down_.Acts()) hero->Sit_ButtonDown();
  if (shoot_.Acts()) BtnAction::ShootStay(hero);
}

TAVLO_OPERATION(TestControllEditor, MoveCancel);
TAVLO_OPERATION(TestControllEditor, MoveLeft);
TAVLO_OPERATION(TestControllEditor, MoveRight);
TAVLO_OPERATION(TestControllEditor, HoldDown);
TAVLO_OPERATION(TestControllEditor, HoldCancel);
TAVLO_OPERATION(TestControllEditor, TestControll);

}  // namespace tavlo
