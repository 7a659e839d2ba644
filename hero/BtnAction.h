#pragma once
// The jump and shoot buttons: touch down, held and up. Holding shoot also makes the hero run half as
// fast again, with or without the fire power.
#include "engine/core/Component.h"

namespace tavlo {

class TavloPlayerController;

class BtnAction : public ComponentOf<BtnAction> {
 public:
  bool isShoot = false;
  bool isJump = false;

  void Update() override;  // runs OnTouchStay while the button is held

  void OnTouchDown();
  void OnTouchStay();
  void OnTouchUp();

  // Shared with the desktop keyboard.
  static void ShootDown(TavloPlayerController* hero);
  static void ShootStay(TavloPlayerController* hero);
  static void ShootUp(TavloPlayerController* hero);
  static void JumpDown(TavloPlayerController* hero);
  static void JumpUp(TavloPlayerController* hero);

 private:
  bool held_ = false;
  int pressFrame_ = -1;
};

}  // namespace tavlo
