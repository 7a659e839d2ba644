/*
 * Fills the list by cloning a template tile per house ad and reports the ads as seen. Start makes
 * the tiles, while OnEnable sends the report from a separate list of ids, so the report does not
 * depend on which tiles were made.
 */
#include "services/MoreGameController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "services/GameItem.h"
#include "services/VuqAdsBackend.h"
#include "services/VuqData.h"

namespace tavlo {

void MoreGameController::Start() {
  if (!gItem) return;
  for (const HouseAdTile& tile : VuqData::lstMoreGame) {
    GameObject* copy = Instantiate(gItem.get(), std::nullopt, gameObject());
    if (!copy) continue;
    copy->name = "MoreGame_" + std::to_string(tile.id);
    // Tiles sit in rows of four under the list.
    const Vector3 at = copy->transform().localPosition();
    // Offsets count from the template's own position: with tiles_ = 5 the tile is in column 1 of
    // row 1, 260 right and 230 down. A failed copy is not counted, so it leaves no gap.
    copy->transform().SetLocalPosition({at.x + (tiles_ % 4) * 260.f, at.y - (tiles_ / 4) * 230.f, at.z});
    if (auto* item = copy->GetComponent<GameItem>()) {
      // The type is set on a copy, as the shared list is read through a const reference.
      HouseAdTile t = tile;
      t.adsType = VuqCrossAds::ADS_TYPE::MOREGAME;
      item->SetData(t);
    }
    // Comes after SetData, so the tile already has its data when it is activated.
    copy->SetActive(true);
    ++tiles_;
  }
}

void MoreGameController::OnEnable() { ActionImpresstion(); }

void MoreGameController::ActionImpresstion() {
  DataParse dp;
  dp.adIds = VuqData::lstMoreGameID;
  VuqAdsBackend::Send(VuqAdsBackend::Kind::Impression, "POST", VuqData::vuqPostAction, "/ads/impression", dp.ToJson(),
                      [](const WebResponse& r) {
                        if (!r.error.empty())
                          Log::Error("Fail: " + r.error);
                        else
                          Log::Info("Success: " + r.body);
                      });
}

void MoreGameController::CloseMoreGameCanvas() {
  if (gMoreGameCanvas) gMoreGameCanvas->SetActive(false);
}

TAVLO_OPERATION(MoreGameController, CloseMoreGameCanvas);

}  // namespace tavlo
