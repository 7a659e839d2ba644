/*
 * Chooses, at each call, between an installed implementation and the desktop one. The setters fill
 * one slot per service in a shared holder and the getters read it, so a replacement shows from the
 * next getter call, while a caller that kept a reference does not follow the change.
 */
#include "services/platform/Platform.h"

#include "services/platform/LocalAdsNetwork.h"
#include "services/platform/LocalAnalytics.h"
#include "services/platform/LocalFacebookSdk.h"
#include "services/platform/LocalIdentifier.h"
#include "services/platform/LocalPushMessaging.h"

namespace tavlo {

namespace {
struct Installed {
  std::unique_ptr<AdsNetwork> ads;
  std::unique_ptr<AnalyticsSink> analytics;
  std::unique_ptr<AppEventsSink> appEvents;
  std::unique_ptr<FacebookSdk> facebook;
  std::unique_ptr<VuqSysIdentifier> identifier;
  std::unique_ptr<PushMessaging> push;
};
Installed& S() {
  static Installed* s = new Installed();  // ad objects may outlive static destruction
  return *s;
}
}  // namespace

// The desktop instance is asked for only when the slot is empty, so this call does not create it
// while another is installed.
AdsNetwork& Platform::Ads() { return S().ads ? *S().ads : LocalAdsNetwork::Instance(); }
AnalyticsSink& Platform::Analytics() { return S().analytics ? *S().analytics : LocalAnalyticsSink::Instance(); }
AppEventsSink& Platform::AppEvents() { return S().appEvents ? *S().appEvents : LocalAppEventsSink::Instance(); }
FacebookSdk& Platform::Facebook() { return S().facebook ? *S().facebook : LocalFacebookSdk::Instance(); }

VuqSysIdentifier& Platform::Identifier() { return S().identifier ? *S().identifier : LocalIdentifier::Instance(); }

// Assigning destroys the implementation held before, so a reference Ads() gave to it must not be
// used afterwards. The same holds for the other setters.
void Platform::SetAds(std::unique_ptr<AdsNetwork> ads) { S().ads = std::move(ads); }
void Platform::SetAnalytics(std::unique_ptr<AnalyticsSink> sink) { S().analytics = std::move(sink); }
void Platform::SetAppEvents(std::unique_ptr<AppEventsSink> sink) { S().appEvents = std::move(sink); }
void Platform::SetFacebook(std::unique_ptr<FacebookSdk> sdk) { S().facebook = std::move(sdk); }
PushMessaging& Platform::Push() { return S().push ? *S().push : LocalPushMessaging::Instance(); }
void Platform::SetPush(std::unique_ptr<PushMessaging> push) { S().push = std::move(push); }

void Platform::SetIdentifier(std::unique_ptr<VuqSysIdentifier> library) { S().identifier = std::move(library); }

}  // namespace tavlo
