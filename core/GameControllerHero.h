#pragma once
// How the play controller's source files reach the hero: one lookup and one way to stop him.
#include "hero/TavloPlayerController.h"
#include "hero/TestControllEditor.h"

namespace tavlo::gamecontroller {

// The hero of the play screen; none before he is placed.
inline TavloPlayerController* Hero() { return TavloPlayerController::Instance.get(); }

// Lets go of the run buttons, so he stops running.
inline void StopHero() {
  if (TavloPlayerController* h = Hero(); h && h->testControll) h->testControll->MoveCancel();
}

}  // namespace tavlo::gamecontroller
