/*
 * Starts play from the mission popup: swaps the popup for the game GUI, spends at most one
 * booster, then sets time and the game state running. It also rates a finished level by its
 * missions.
 */
#include "core/QuestLevel.h"

#include "core/EnemyJSon.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Toggle.h"
#include "hero/FunctionItem.h"
#include "hero/TavloPlayerController.h"
#include "screens/UIGameController.h"

namespace tavlo {

namespace {
bool On(const Ref<Toggle>& t) { return t && t->isOn(); }
void Grow() {
  // Without a hero or his item nothing happens here, though the callers have already set the
  // GameData flags.
  if (TavloPlayerController* h = TavloPlayerController::Instance.get(); h && h->item) h->item->SetPlayerHasMush();
}
}  // namespace

QuestLevel::QuestLevel(const QuestLevel& o) = default;

void QuestLevel::Start() { gameController = GetComponent<GameController>(); }

int QuestLevel::StarsEarned(int totalM1, int totalM2) {
  // A mission counts as done only at exactly 0 left: 0 and 4 give one done, hence 2 stars.
  int done = (totalM1 == 0) + (totalM2 == 0);
  return done == 2 ? 3 : done == 1 ? 2 : 1;
}

void QuestLevel::ReadMissionFile() { EnemyJSon::LoadMissionTable(false); }

void QuestLevel::ClosePopupMission() {
  // The reference is empty until Start has run, so the controller is then looked up directly.
  GameController* gc = gameController ? gameController.get() : GetComponent<GameController>();
  if (!gc) return;
  popupMissionCloseByButton = true;
  if (gc->panelPopupMission) gc->panelPopupMission->SetActive(false);
  if (gc->gGameGUI) gc->gGameGUI->SetActive(true);
  if (On(gc->tgBomb) || On(gc->tgBomb1)) {
    // The bomb choice decides even when no bomb is owned: the power toggles are not looked at then.
    if (GameData::GetTotalItem(true) >= 1) {
      GameData::SetPowerItem(-1, true);
      // A bomb gives both growth and shooting; the power item below gives growth only.
      GameData::playerHasMush = true;
      GameData::playerCanShoot = true;
      Grow();
    }
  } else if ((On(gc->tgPow) || On(gc->tgPow1)) && GameData::GetTotalItem(false) >= 1) {
    GameData::SetPowerItem(-1, false);
    GameData::playerHasMush = true;
    Grow();
  }
  if (gc->gMapCanvas) gc->gMapCanvas->SetActive(true);
  Time::timeScale = 1;
  gc->gameState = GameController::GAME_STATE::RUNNING;
  // Runs after the booster was spent, so the item counts have already changed.
  if (gc->ui) gc->ui->ShowTextBomdAndPow();
}

TAVLO_OPERATION(QuestLevel, ClosePopupMission);

}  // namespace tavlo
