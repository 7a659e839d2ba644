/*
 * Fills the icon slots with a random pick of the loaded icon ads. Start hooks InitSpriteImage to
 * the end of icon loading; that call sets up the tiles and collects their ids in dp_, which
 * ActionImpresstion later sends in one request.
 */
#include "services/IconGameController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "services/GameItem.h"
#include "services/VuqAdsBackend.h"
#include "services/VuqData.h"
#include "services/VuqInitAds.h"

namespace tavlo {

void IconGameController::Start() {
  Ref<IconGameController> self = this;
  // There is one callback for all controllers, so the last one started receives the icons.
  VuqInitAds::acFinishLoadIcon = [self] {
    if (self) self->InitSpriteImage();
  };
}

void IconGameController::InitSpriteImage() {
  if (VuqData::lstIcon.empty()) return;
  if (!dp_.adIds) dp_.adIds = std::vector<int>{};
  std::vector<std::pair<float, int>> order;
  // Sorting indexes by a random key shuffles them: with five ads and three slots, three different
  // ads are shown.
  for (int i = 0; i < static_cast<int>(VuqData::lstIcon.size()); ++i) order.emplace_back(Random::value(), i);
  std::sort(order.begin(), order.end());
  const size_t n = std::min(order.size(), icons.size());
  for (size_t slot = 0; slot < n; ++slot) {
    const HouseAdTile& t = VuqData::lstIcon[order[slot].second];
    GameObject* g = icons[slot].get();
    if (!g) continue;
    if (auto* item = g->GetComponentInChildren<GameItem>(true)) {
      item->id = t.id;
      item->imageUrl = t.imageUrl;
      item->uri = t.uri;
      // The id is set before the object is switched on because GameItem::Start looks the picture
      // up by it.
      item->adsType = VuqCrossAds::ADS_TYPE::ICON;
    }
    g->SetActive(true);
    dp_.adIds->push_back(t.id);
  }
}

void IconGameController::ActionImpresstion() {
  VuqAdsBackend::Send(VuqAdsBackend::Kind::Impression, "POST", VuqData::vuqPostAction, "/ads/impression", dp_.ToJson(),
                      [](const WebResponse& r) {
                        if (!r.error.empty())
                          Log::Error("Fail: " + r.error);
                        else
                          Log::Info("Success: " + r.body);
                      });
}

}  // namespace tavlo
