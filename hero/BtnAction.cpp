/*
 * Passes touches on a button to the current TavloPlayerController, looked up again at every event.
 * Touch down sets held_, Update then repeats the stay step each frame, and touch up clears it. The
 * static steps take the hero as an argument and accept null: shoot still switches its highlight,
 * jump does nothing.
 */
#include "hero/BtnAction.h"

#include "core/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "hero/TavloPlayerController.h"

namespace tavlo {

void BtnAction::ShootDown(TavloPlayerController* hero) {
  // The re-arm wait runs on the hero, so hiding the HUD (pause, shop, warps) cannot strand it.
  if (hero && GameData::playerCanShoot && hero->isShootAgain) hero->StartCoroutine(hero->CheckShootAgain());
}

void BtnAction::ShootStay(TavloPlayerController* hero) {
  TavloPlayerController::ShowHighlight(TavloPlayerController::Highlight::Shoot, true);
  // Computed from playerSpeed, not from the current speed, so repeating it every frame does not
  // compound: a base of 4 stays at 6.
  if (hero) hero->speed = 1.5f * GameData::playerSpeed;
}

void BtnAction::ShootUp(TavloPlayerController* hero) {
  TavloPlayerController::ShowHighlight(TavloPlayerController::Highlight::Shoot, false);
  if (hero) hero->speed = GameData::playerSpeed;
}

void BtnAction::JumpDown(TavloPlayerController* hero) {
  if (hero) hero->MrOnPointerDown();
}

void BtnAction::JumpUp(TavloPlayerController* hero) {
  if (hero) hero->MrOnPointerUp();
}

void BtnAction::OnTouchDown() {
  held_ = true;
  pressFrame_ = Time::frameCount;
  TavloPlayerController* hero = TavloPlayerController::Instance.get();
  if (isShoot) ShootDown(hero);
  if (isJump) JumpDown(hero);
}

void BtnAction::OnTouchStay() {
  if (isShoot) ShootStay(TavloPlayerController::Instance.get());
}

void BtnAction::OnTouchUp() {
  held_ = false;
  TavloPlayerController* hero = TavloPlayerController::Instance.get();
  if (isShoot) ShootUp(hero);
  if (isJump) JumpUp(hero);
}

void BtnAction::Update() {
  // The frame of the press is skipped, so a stay never runs in the same frame as its touch down.
  if (held_ && pressFrame_ != Time::frameCount) OnTouchStay();
}

TAVLO_OPERATION(BtnAction, OnTouchDown);
TAVLO_OPERATION(BtnAction, OnTouchStay);
TAVLO_OPERATION(BtnAction, OnTouchUp);

}  // namespace tavlo
