#pragma once
// The social SDK's scene companion: kept across scenes (the first one wins), it starts the SDK
// and activates the app, and shares the screen as a picture.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace tavlo {

class VuqFB : public ComponentOf<VuqFB> {
 public:
  static inline Ref<VuqFB> THIS;
  std::string fbInterestitialID, fbBannerID;
  bool isLoaded = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // `done`, when given, hears whether the upload went through.
  void ShareScreen(std::function<void(bool shared)> done = nullptr);
  void ShowBanner() {}
  void ShowInterstitial() {}

 private:
  Coroutine TakeScreenshot(std::function<void(bool)> done);
};

}  // namespace tavlo
