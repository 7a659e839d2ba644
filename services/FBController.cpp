/*
 * Initialises the social SDK when its object awakes, unless that has already happened, and then
 * logs whether a user session was already open.
 */
#include "services/FBController.h"

#include "engine/core/Log.h"
#include "services/platform/Platform.h"

namespace tavlo {

void FBController::Awake() {
  FacebookSdk& fb = Platform::Facebook();
  if (fb.IsInitialized()) return;
  fb.Init(
      [] {
        Log::Info("InitCallback");
        if (Platform::Facebook().IsLoggedIn()) {
          Log::Info("Already logged in");
          Log::Info("OnLoginComplete___________");
        }
      },
      nullptr);
}

}  // namespace tavlo
