#pragma once
// The service layer's bootstrap: kept across scenes, it copies the settings of its object into
// VuqData and VuqKeyID, creates the service object from its template and makes the house-ad
// lists. With an ads backend to talk to it also fetches the remote configuration and the house-ad
// catalogue, then fills the picture cache.
//
// The picture cache keeps each house ad's picture as Base64 under "Vuq-Img-" + its id (never the
// bare id, a level's stars key) and the record list as JSON under "Vuq-ImageCache". Pictures are
// fetched with a size cap and a checked decoder; a damaged cache entry is skipped with a message.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "services/VuqRecords.h"

namespace tavlo {

class VuqInitAds : public ComponentOf<VuqInitAds> {
 public:
  static constexpr const char* kServiceTemplate = "Services/Vuq";

  Ref<GameObject> vuq;  // the service template
  std::string admobBannerID, admobInterstitialID, admobVideoID, facebookBannerID, facebookInterstitialID, tesmoID;
  Ref<GameObject> gBanner;
  std::string GameID = "0";
  std::string GamePackage;
  bool isPortrait = false;
  bool isShowBannerBottom = true;
  std::vector<Ref<GameObject>> gIcons;
  float timeCounterIn = 0, timeCounterBanner = 0;
  DataParse dp_;
  // Fetch the configuration and the catalogue at start (when an ads backend is there).
  bool fetchAtStart = true;

  static inline std::function<void(const std::string&)> acCheckUpdate;
  static inline std::function<void()> acFinish;
  static inline std::function<void()> acFinishLoadIcon;

  void Awake() override;
  void Start() override;

  void ActionImpresstion();
  void THIS_OnCheckUpdateHandler(const std::string& str) {
    if (acCheckUpdate) acCheckUpdate(str);
  }
  Coroutine InitImageFromCache();
  Coroutine InitFirstCache(std::vector<HouseAdTile> tiles);
  // The catalogue reply: {"message":"success","result":[{"id","adsType","title","uri","imageUrl"}]}.
  static bool ApplyCatalogue(const std::string& replyText);
  Coroutine LoadCatalogue();

  static void ResetState();

 private:
  Coroutine Bootstrap();
  // Downloads one tile's picture and caches it; false when it was skipped.
  Coroutine CachePicture(HouseAdTile tile);
};

// Standard Base64 (with padding); decoding refuses anything else.
std::string Base64Encode(const std::string& bytes);
std::optional<std::string> Base64Decode(const std::string& text);

}  // namespace tavlo
