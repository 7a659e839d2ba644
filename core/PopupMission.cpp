/*
 * Chooses the popup's layout from the game-over count when it is enabled, and fills in the current
 * level's number, mission counts and icons when it starts. Each reference is tested first, so a
 * screen may leave parts out.
 */
#include "core/PopupMission.h"

#include "core/EnemyJSon.h"
#include "core/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/UIGameController.h"

namespace tavlo {

namespace {
// "x" and a count. Built by appending: "x" + std::string trips GCC 12's false -Wrestrict at -O3.
std::string TimesText(int count) {
  std::string text = "x";
  text += std::to_string(count);
  return text;
}
}  // namespace

PopupMission::PopupMission(const PopupMission& o) = default;

void PopupMission::OnEnable() {
  if (GameData::totalTimesDie < 3) {
    if (gMissionOnly) gMissionOnly->SetActive(true);
    if (gHaveSaleOff) gHaveSaleOff->SetActive(false);
    return;
  }
  if (bgPanelmission) {
    Vector3 p = bgPanelmission->transform().position();
    // The shift is relative to where the panel stands now, and z becomes 0.
    bgPanelmission->transform().SetPosition({p.x, p.y + 0.1f, 0});
  }
  if (gHaveSaleOff) gHaveSaleOff->SetActive(true);
  if (gMissionOnly) gMissionOnly->SetActive(false);
  // Restarting the count brings back the plain layout until three more are counted.
  GameData::totalTimesDie = 0;
}

void PopupMission::Start() {
  if (txtLevel) txtLevel->text = std::to_string(GameData::level);
  // A level beyond the table, or one the table leaves out, has no missions to show.
  const EnemyJSon* m = GameData::level > GameData::totalLevelMission ? nullptr : EnemyJSon::ForLevel(GameData::level);
  if (!m) {
    // Hides only the mission icons and counts; the level number written above stays.
    for (GameObject* g : {imgM1 ? imgM1->gameObject() : nullptr, imgM2 ? imgM2->gameObject() : nullptr,
                          txtCoinMission ? txtCoinMission->gameObject() : nullptr,
                          txtEnemyMission ? txtEnemyMission->gameObject() : nullptr})
      if (g) g->SetActive(false);
  } else {
    // Icons come from the controller's sprite list. Without a controller they keep their sprites,
    // but the counts are still written: a quantity of 5 shows as "x5".
    auto ui = UIGameController::instance;
    if (ui) {
      if (imgM1) imgM1->sprite = GameData::NameByIMG(m->nameM1, ui->imgEnemies);
      if (imgM2) imgM2->sprite = GameData::NameByIMG(m->nameM2, ui->imgEnemies);
    }
    if (txtCoinMission) txtCoinMission->text = TimesText(m->quantityM1);
    if (txtEnemyMission) txtEnemyMission->text = TimesText(m->quantityM2);
  }
  GameData::canShowPopupMission = false;
}

}  // namespace tavlo
