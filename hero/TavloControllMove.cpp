#include "hero/TavloControllMove.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "hero/HeroLinks.h"
#include "hero/TavloPlayerController.h"
#include "hero/TestControllEditor.h"

namespace tavlo {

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

void TavloControllMove::RunOrder(TavloPlayerController* hero, float dirX) {
  if (!hero) return;
  if (hero->testControll && hero->testControll->checkTestControll) return;
#ifdef TAVLO_HERO_HAS_MAP_HIDDEN
  if (hero->hiddenMap && hero->hiddenMap->checkSitSDowmTrunk) return;
#endif
  if (hero->isAutoMove || hero->isFly) return;
  hero::ClearCheckHitSnail();
  hero->MovePlayer(dirX);
}

void TavloControllMove::StopOrder(TavloPlayerController* hero) {
  if (hero) hero->MovePlayer(0);
}

void TavloControllMove::MovePlayer() { RunOrder(tavllo.get(), dirX); }
void TavloControllMove::CancelMovePlayer() { StopOrder(tavllo.get()); }
void TavloControllMove::SitDownPlayer() {
  if (tavllo) tavllo->Sit_ButtonDown();
}
void TavloControllMove::CancelSitDownPlayer() {
  if (tavllo) tavllo->Sit_ButtonUp();
}

TAVLO_OPERATION(TavloControllMove, Move);
TAVLO_OPERATION(TavloControllMove, Exit);

}  // namespace tavlo
