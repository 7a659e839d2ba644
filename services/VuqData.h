#pragma once
// The settings of the maker's service layer: the ads backend's address and the game's id there,
// the application id, the ad-network order lists, the house-ad lists and percentages, the screen
// orientation, the push-message store and the house-ad picture cache.
//
// The ads backend is https (plain http only to this machine, for a local backend). House-ad
// pictures are stored under "Vuq-Img-" + the ad's id, never under the bare id, which would be a
// level's stars ("1".."70").
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "services/VuqRecords.h"

#ifndef TAVLO_ADS_BACKEND_URL
#define TAVLO_ADS_BACKEND_URL "https://ads.tavlo.example"
#endif
#ifndef TAVLO_GAME_PACKAGE
#define TAVLO_GAME_PACKAGE "com.tavlo.game"
#endif

namespace tavlo {

class VuqData : public ComponentOf<VuqData> {
 public:
  struct ImageCache {
    int id_key = 0;
    int id_value = 0;
    std::string title, uri, imageUrl;
    VuqCrossAds::ADS_TYPE adsType = VuqCrossAds::ADS_TYPE::ICON;
  };

  static inline std::string gameID = "0";
  static inline std::string vuqURL = TAVLO_ADS_BACKEND_URL;
  static inline std::string vuqGetAdsConfig, vuqGetAds, vuqPostAction, vuqPostAppIntall;
  static inline bool vuqURLGiven = false;  // set through SetBackend (headless runs need one)

  static inline std::vector<HouseAdTile> lstBanner, lstInter, lstIcon, lstMoreGame;
  static inline bool listsMade = false;  // the four lists above exist (the bootstrap made them)

  static inline int timeInterstitialDelay = 10, indexInter = 0, timeBannerDelay = 10, indexBanner = 1;
  static inline bool isAdsLoaded = false, isConfigLoaded = false;

  static inline std::vector<int> lstAdNetworkOrder, lstVideo, lstBannerAds;
  static inline std::vector<int> lstMoreGameID;
  static inline int totalIcon = 0;
  static inline bool isPortrait = false;
  static inline bool isShowBannerBottom = true;
  // The "d" header of the ads backend: the same device id the game backend gets.
  static std::string deviceID();
  static inline std::string appConfig;
  static inline int houseBannerPercent = 0, houseInterstitialPercent = 0;
  static inline std::string GamePackage = TAVLO_GAME_PACKAGE;
  static inline std::string messagekey = "MessageReceived";
  static inline std::string keyData = "FBKEYDATA";
  static inline std::vector<HouseAdTile> lstItems;
  static inline std::map<int, Sprite> dicSpr;
  static constexpr const char* keyImageCacheData = "Vuq-ImageCache";
  static constexpr const char* keyImagePrefix = "Vuq-Img-";
  static inline std::vector<ImageCache> lstImgCache;

  // The ads backend's base address; returns why it was refused, or empty.
  static std::string SetBackend(const std::string& url);

  static bool HaveMessage();
  static std::string GetMessageData();
  static void AddMessage();
  static void ReadMessage();
  static void SetDataValue(const std::string& data);
  static std::string GetURLFromRAW(const std::string& url);
  static int GetVersionCode();
  static std::string GetVersionName();
  static std::string GetStringFromText(const std::vector<std::string>& input, const std::string& compare);

  static bool HasImageCache();
  static void SetImageCacheData(const std::string& data);
  static std::string GetImageCache();
  // The preference key of a house ad's stored picture.
  static std::string ImageKey(int id) { return keyImagePrefix + std::to_string(id); }
  static std::string ImageCacheToJson(const std::vector<ImageCache>& records);

  static void ResetState();

 private:
  static void DeletaData();
};

}  // namespace tavlo
