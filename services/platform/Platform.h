#pragma once
// The platform services the game's service components talk to. By default the desktop stand-ins;
// a phone build installs its SDK-backed implementations once at start-up.
#include <memory>

#include "services/platform/AdsNetwork.h"
#include "services/platform/AnalyticsSink.h"
#include "services/platform/FacebookSdk.h"
#include "services/platform/PushMessaging.h"
#include "services/platform/VuqSysIdentifier.h"

namespace tavlo {

class Platform {
 public:
  static AdsNetwork& Ads();
  static AnalyticsSink& Analytics();
  static AppEventsSink& AppEvents();
  static FacebookSdk& Facebook();
  static VuqSysIdentifier& Identifier();
  static PushMessaging& Push();

  // Replace a service (nullptr goes back to the desktop stand-in). Install before the service
  // components start: objects made by the old network stay with it.
  static void SetAds(std::unique_ptr<AdsNetwork> ads);
  static void SetAnalytics(std::unique_ptr<AnalyticsSink> sink);
  static void SetAppEvents(std::unique_ptr<AppEventsSink> sink);
  static void SetFacebook(std::unique_ptr<FacebookSdk> sdk);
  static void SetIdentifier(std::unique_ptr<VuqSysIdentifier> library);
  static void SetPush(std::unique_ptr<PushMessaging> push);
};

}  // namespace tavlo
