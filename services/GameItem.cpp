/*
 * Fills a house-ad tile from a record, shows its cached picture and reports impressions and
 * clicks. SetData only copies fields, so the picture follows a new id only once Start or
 * ApplyPicture runs afterwards. A click is announced to the game and sent to the ads backend
 * before the link opens, and the backend's replies are only logged.
 */
#include "services/GameItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/VuqAdsBackend.h"
#include "services/VuqData.h"
#include "services/VuqScripts.h"
#include "services/platform/DeviceBridge.h"

namespace tavlo {

void GameItem::SetData(const HouseAdTile& tile) {
  id = tile.id;
  adsType = tile.adsType;
  title = tile.title;
  uri = tile.uri;
  imageUrl = tile.imageUrl;
}

void GameItem::Start() {
  // With several tiles, Instance refers to the one started last.
  Instance = this;
  ApplyPicture();
}

void GameItem::ApplyPicture() {
  auto it = VuqData::dicSpr.find(id);
  if (it == VuqData::dicSpr.end()) {
    // ApplyPicture never switches the object back on, so a later call that finds the picture
    // leaves that to the caller.
    gameObject()->SetActive(false);
    return;
  }
  if (adsType == VuqCrossAds::ADS_TYPE::ICON) {
    if (auto* img = GetComponent<Image>()) {
      img->sprite = it->second;
      img->color.a = 1.f;
    }
    return;
  }
  // The child count is checked first: with one or two children only the picture is set, and the
  // title needs a third.
  auto& children = transform().children();
  if (children.size() > 2)
    if (auto* t = children[2]->gameObject()->GetComponent<Text>()) t->text = title;
  if (!children.empty())
    if (auto* img = children[0]->gameObject()->GetComponent<Image>()) img->sprite = it->second;
}

void GameItem::OpenURL() {
  ActionClick();
  DeviceBridge::OpenURL(uri);
}

void GameItem::ActionImpresstion() {
  DataParse dp;
  dp.adIds = std::vector<int>{id};
  VuqAdsBackend::Send(VuqAdsBackend::Kind::Impression, "POST", VuqData::vuqPostAction, "/ads/impression", dp.ToJson(),
                      [](const WebResponse& r) {
                        if (!r.error.empty())
                          Log::Error("Fail: " + r.error);
                        else
                          Log::Info("Success: " + r.body);
                      });
}

void GameItem::ActionClick() {
  if (VuqScripts::actionClick.HasSubscribers()) VuqScripts::actionClick.Raise(adsType, std::to_string(id));
  DataParse dp;
  dp.adIds = std::vector<int>{id};
  // The id is copied because the tile may be gone or hold another ad when the reply comes.
  const int clicked = id;
  VuqAdsBackend::Send(VuqAdsBackend::Kind::Click, "POST", VuqData::vuqPostAction, "/ads/click", dp.ToJson(),
                      [clicked](const WebResponse& r) {
                        if (!r.error.empty())
                          Log::Error("Fail: " + r.error);
                        else
                          Log::Info("Success: " + r.body + " vs 1 vs " + std::to_string(clicked));
                      });
}

TAVLO_OPERATION(GameItem, OpenURL);

}  // namespace tavlo
